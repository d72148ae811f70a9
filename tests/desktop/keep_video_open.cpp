// Keeps SDL's video (and with it the X connection and the GL driver it loaded) open for the whole
// test run. Otherwise each window's close unloads Mesa's driver, and the leak checker reports
// what that driver kept in its globals as lost, with no names to tell it from our own leaks.

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class KeepVideoOpen : public ::testing::Environment {
 public:
  void SetUp() override { open_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
  // No TearDown: closing it at exit would unload the driver just before the leak check.

 private:
  bool open_ = false;
};

const auto* const kKeepVideoOpen = ::testing::AddGlobalTestEnvironment(new KeepVideoOpen);

}  // namespace
