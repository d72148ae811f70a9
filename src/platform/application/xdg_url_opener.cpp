#include "platform/application/xdg_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/log/debug_log.h"

extern char** environ;

namespace tiptoe {

bool XdgUrlOpener::Open(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Debug::LogError("Could not start xdg-open for '" + url + "': " + std::strerror(error));
    return false;
  }
  // xdg-open hands the link to the browser and exits; wait for it off the main loop.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace tiptoe
