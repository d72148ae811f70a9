#pragma once
// Runs the real tiptoe-server executable for a test: starts it, reads the address from its
// start-up line, and stops it with a signal of the test's choosing.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tiptoe::server {

class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> arguments) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv;
      static std::string program = TIPTOE_SERVER_EXECUTABLE;
      argv.push_back(program.data());
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    output_ = ::fdopen(out[0], "r");
    char line[512] = {};
    if (std::fgets(line, sizeof line, output_)) startLine_ = line;
    auto colon = startLine_.rfind(':', startLine_.find(", store"));
    if (colon != std::string::npos) port_ = std::atoi(startLine_.c_str() + colon + 1);
  }
  ~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
    if (output_) std::fclose(output_);
  }

  const std::string& StartLine() const { return startLine_; }
  int Port() const { return port_; }
  std::unique_ptr<httplib::Client> Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_read_timeout(10, 0);
    return client;
  }
  // Sends the signal and waits; the exit status as waitpid gives it.
  int Stop(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  std::string startLine_;
  int port_ = 0;
};

}  // namespace tiptoe::server
