/*
 * Runs the desktop program in a real window and checks exit codes, logs, the saved screenshot and
 * the shaders, next to plain tests of display detection, size parsing and file numbering that need
 * no window. The RunDesktop tests make their own engine and hand it over, while the shader tests
 * use the DesktopTest fixture, whose open session supplies the GL context. Tests that open a
 * window are skipped where no display is available. The stb_image function bodies are also
 * compiled here, which a program may do in only one source file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "desktop/desktop_fixture.h"
#include "desktop/render/gl_program.h"
#include "desktop/render/shader_sources.h"
#include "desktop/render/ui_pass.h"
#include "desktop/window/screenshot.h"
#include "desktop/window/video_driver.h"
#include "platform/application/application.h"
#include "platform/audio/audio_system.h"
#include "platform/log/debug_log.h"

namespace tiptoe::testing {
namespace {

std::filesystem::path TempFile(const std::string& name) { return std::filesystem::path(::testing::TempDir()) / name; }

// Ends the run from inside the game: with the default of 3, Quit is called in the third Update.
// The counter then goes below zero, so it is not called again.
class QuitAfter : public Component {
 public:
  static constexpr const char* kTypeName = "DesktopTestQuitAfter";
  static void Describe(TypeBuilder<QuitAfter>&) {}
  int frames = 3;
  void Update() override {
    if (--frames == 0) Application::Quit();
  }
};

TEST(RunDesktop, AScreenshotRunDrawsTheFramesSavesTheLastAndExitsCleanly) {
  if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
  // Has to be set before RunDesktop starts, which looks at it when deciding whether to open a
  // sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // as ctest runs these: no sound device
  LogCapture log;
  Engine engine;
  // Creates objects in the running engine, so it must come after the Engine above.
  BuildTestRoom();
  DesktopOptions options;
  options.width = 640;
  options.height = 360;
  options.screenshotFile = TempFile("run_desktop.png");
  options.screenshotFrames = 5;
  // Removes a picture left by an earlier run; otherwise the load below could succeed without this
  // run having saved anything.
  std::filesystem::remove(options.screenshotFile);
  EXPECT_EQ(RunDesktop(engine, options), 0);
  EXPECT_EQ(engine.time().frameCount, 5u);
  EXPECT_EQ(log.Count(LogLevel::Info, "Sound is off: SDL_AUDIODRIVER is 'dummy'"), 1);
  EXPECT_NE(AudioSystem::Current().headless(), nullptr) << "silent runs keep the headless mixer";
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);

  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which is why the pixel offset below
  // multiplies by 4.
  unsigned char* pixels = stbi_load(options.screenshotFile.string().c_str(), &width, &height, &channels, 4);
  ASSERT_TRUE(pixels) << "no PNG at " << options.screenshotFile;
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  // Bottom-left quarter: the green button (the file's rows run from the top).
  const unsigned char* button = pixels + (static_cast<std::size_t>(height - 60) * static_cast<std::size_t>(width) + 60) * 4;
  // Index 1 is green and index 0 is red. The button's colour of 0.75 green and 0.1 red is roughly
  // 191 and 26 as bytes, so both limits leave a margin.
  EXPECT_GT(button[1], 150);
  EXPECT_LT(button[0], 60);
  stbi_image_free(pixels);
}

TEST(RunDesktop, TheGameQuittingEndsTheRunWithExitCodeZero) {
  if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
  Engine engine;
  GameObject::Create("Quitter")->AddComponent<QuitAfter>();
  DesktopOptions options;
  options.vsync = false;
  LogCapture log;
  EXPECT_EQ(RunDesktop(engine, options), 0);
  // The frame in which Quit is called still counts: quitting in the third Update gives 3 frames,
  // not 2.
  EXPECT_EQ(engine.time().frameCount, 3u);
}

TEST(RunDesktop, AMissingFontFailsClearlyWithExitCodeOne) {
  if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
  Engine engine;
  DesktopOptions options;
  // No scene is needed, because a missing font stops the run with exit code 1.
  options.fontFile = "/nowhere/Missing.ttf";
  LogCapture log;
  EXPECT_EQ(RunDesktop(engine, options), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "/nowhere/Missing.ttf is missing"), 1);
}

TEST(DesktopDisplay, OnlyARealScreenOrAnOffScreenDriverAskedForCounts) {
  struct Case {
    const char* what;
    VideoStart video;
    const char* reason;  // empty: a window can be shown
  };
  // "fallback" and "askedFor" both run the offscreen driver and differ only in whether it was
  // requested, which decides if it counts as a display. "brokenDisplay" has DISPLAY set to ":5",
  // so its message leaves out the remark that neither variable is set.
  const Case cases[] = {
      {"x11", {true, "", "x11", "", ":0", ""}, ""},
      {"wayland", {true, "", "wayland", "", "", "wayland-0"}, ""},
      {"nothing", {false, "No available video device", "", "", "", ""},
       "no display to open a window on (No available video device); neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"fallback", {true, "", "offscreen", "", "", ""},
       "no display to open a window on (SDL fell back to its 'offscreen' video driver); neither DISPLAY nor WAYLAND_DISPLAY is "
       "set"},
      {"askedFor", {true, "", "offscreen", "offscreen", "", ""}, ""},
      {"brokenDisplay", {false, "X11 connection refused", "", "", ":5", ""}, "no display to open a window on (X11 connection refused)"},
  };
  for (const Case& c : cases) EXPECT_EQ(NoDisplayReason(c.video), c.reason) << c.what;
}

TEST(DesktopOptionsParsing, WindowSizesReadAsWidthByHeight) {
  EXPECT_EQ(ParseWindowSize("1600x900"), std::make_pair(1600, 900));
  EXPECT_EQ(ParseWindowSize("640X480"), std::make_pair(640, 480));
  // "16OOx900" is spelled with letters O. "10x10" and "99999x100" are well formed but refused for
  // their size, and the last entry for its leading space.
  for (const char* bad : {"", "1600", "1600x", "x900", "16OOx900", "1600x900x2", "10x10", "-640x480", "99999x100", " 640x480"})
    EXPECT_EQ(ParseWindowSize(bad), std::nullopt) << bad;
}

TEST(Screenshots, NumbersCountUpFromTheFirstFreeOne) {
  const std::filesystem::path data = TempFile("shots_data");
  // Files from an earlier run would shift the numbering.
  std::filesystem::remove_all(data);
  // The folder does not exist yet at this point; that simply means number 1 is free.
  EXPECT_EQ(NextScreenshotPath(data), data / "screenshots" / "tiptoe-1.png");
  std::filesystem::create_directories(data / "screenshots");
  // The contents do not matter: a file that merely has the name makes its number taken, so with 1
  // and 2 present the next is 3.
  for (const char* taken : {"tiptoe-1.png", "tiptoe-2.png"}) std::ofstream(data / "screenshots" / taken) << "x";
  EXPECT_EQ(NextScreenshotPath(data), data / "screenshots" / "tiptoe-3.png");
}

// The shaders must also build as GLSL ES 3.00, which a desktop driver with ES 3 compatibility
// compiles as such: this is what keeps them portable to phones and browsers.
TEST_F(DesktopTest, EveryShaderBuildsAsGlslEs300Too) {
  // Either the extension or OpenGL 4.3, which epoxy reports as 43, is enough. Both queries need a
  // current GL context.
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility") && epoxy_gl_version() < 43)
    GTEST_SKIP() << "this driver cannot compile GLSL ES";
  for (const ShaderBodies* shader : kAllShaders) {
    for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300}) {
      GlProgram program;
      // Every shader and dialect gets a new program, and EXPECT lets the loop go on, so one run
      // lists all the failures.
      Status built = program.Build(shader->name, shader->vertex, shader->fragment, dialect);
      EXPECT_TRUE(built) << built.error();
    }
  }
  // The UI fragment shader comes in several variants; each is built with the same vertex shader,
  // as kAllShaders alone would not show that they all compile.
  for (int variant = 0; variant < UiPass::kVariants; ++variant)
    for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300}) {
      GlProgram program;
      Status built = program.Build("ui variant", kUiShader.vertex, UiPass::VariantFragment(variant), dialect);
      EXPECT_TRUE(built) << "variant " << variant << ": " << built.error();
    }
}

TEST_F(DesktopTest, AShaderErrorNamesTheShaderAndTheDriversComplaint) {
  GlProgram program;
  // The vertex shader is valid, so only the fragment stage can fail, and the message has to name
  // that stage.
  Status built =
      program.Build("broken", "void main() { gl_Position = vec4(1); }", "void main() { nonsense; }", GlslDialect::Desktop330);
  EXPECT_FALSE(built);
  const std::string& error = built.error();
  EXPECT_NE(error.find("broken fragment shader"), std::string::npos) << error;
  // The word occurs only in the shader's source, not in its name, so finding it shows that the
  // driver's own message was passed on.
  EXPECT_NE(error.find("nonsense"), std::string::npos) << error;
}

}  // namespace
}  // namespace tiptoe::testing
