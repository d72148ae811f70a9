/*
 * Builds a GL program from two shader bodies and supplies the creation, deletion and attribute
 * helpers the passes use. Build puts a version line in front of both bodies, compiles them through
 * Compile, links them and takes ownership of the result. A failed stage or link comes back as a
 * Status with the driver's log, and the GL objects made on the way are deleted first.
 */
#include "desktop/render/gl_program.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tiptoe {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log, so at least one
  // zeroed char is kept and data() is then a valid empty string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

// On success the caller owns the shader and must delete it. On failure the log is read before the
// deletion, because it goes with the shader.
Result<GLuint> Compile(GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  std::string error =
      std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return Result<GLuint>::Fail(std::move(error));
}

}  // namespace

std::string WithVersion(std::string_view body, GlslDialect dialect) {
  std::string source = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
  source += "precision highp float;\n";
  source += body;
  return source;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

// A failure leaves the program already held in id_ untouched, as it is replaced only once the new
// one has linked.
Status GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect) {
  const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, WithVersion(vertexBody, dialect), name);
  if (!vertex) return Status::Fail(vertex.error());
  const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, WithVersion(fragmentBody, dialect), name);
  if (!fragment) {
    glDeleteShader(*vertex);
    return Status::Fail(fragment.error());
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, *vertex);
  glAttachShader(program, *fragment);
  glLinkProgram(program);
  // Shaders still attached are only flagged here; GL frees them together with the program, so
  // neither outcome of the link has to clean them up.
  glDeleteShader(*vertex);
  glDeleteShader(*fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return Status::Fail(std::move(error));
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return {};
}

void DeleteGlBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void DeleteGlVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void DeleteGlTexture(GLuint id) { glDeleteTextures(1, &id); }

GLuint NewGlBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return id;
}

GLuint NewGlVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return id;
}

GLuint NewGlTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return id;
}

// Records into the vertex array and from the GL_ARRAY_BUFFER bound at the call. With location 2,
// count 4 and offset 0 it sets locations 2 to 5 at byte offsets 0, 16, 32 and 48.
void InstanceVec4Attributes(GLuint location, int count, GLsizei stride, std::size_t offset) {
  for (int i = 0; i < count; ++i) {
    const GLuint at = location + static_cast<GLuint>(i);
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + static_cast<std::size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(at, 1);
  }
}

}  // namespace tiptoe
