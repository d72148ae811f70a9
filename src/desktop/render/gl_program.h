#pragma once
// Shader programs and the small GL object handles the passes own. Shader bodies are written in
// the common ground of GLSL 330 core and GLSL ES 300 (explicit attribute locations, precision
// qualifiers, texture(), gl_VertexID, no desktop-only built-ins), so only the #version line
// differs between a desktop build and a phone or browser one.
// Needs a current GL context for everything but WithVersion.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/log/result.h"

namespace tiptoe {

enum class GlslDialect { Desktop330, Es300 };

// The body with its #version line (and a default float precision for ES) in front.
std::string WithVersion(std::string_view body, GlslDialect dialect);

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links; fails with the driver's log, naming `name`.
  Status Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect);
  GLuint id() const { return id_; }
  // -1 for a uniform the program does not use.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// A buffer, vertex array or texture name, deleted with its owner.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  ~GlName() {
    if (id_) Delete(id_);
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  void Reset(GLuint id) {
    if (id_) Delete(id_);
    id_ = id;
  }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

void DeleteGlBuffer(GLuint id);
void DeleteGlVertexArray(GLuint id);
void DeleteGlTexture(GLuint id);

using GlBuffer = GlName<DeleteGlBuffer>;
using GlVertexArray = GlName<DeleteGlVertexArray>;
using GlTexture = GlName<DeleteGlTexture>;

GLuint NewGlBuffer();
GLuint NewGlVertexArray();
GLuint NewGlTexture();

// Points `count` consecutive vec4 attributes from `location` at a per-instance buffer of
// `stride` bytes per instance, starting `offset` bytes in.
void InstanceVec4Attributes(GLuint location, int count, GLsizei stride, std::size_t offset);

}  // namespace tiptoe
