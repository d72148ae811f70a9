#pragma once
// Where outside services hand their answers back to the game: a queue drained on the main loop at
// the start of a frame. An answer posted during frame N runs at the earliest in frame N + 1, so a
// caller always finishes its own steps before its callback runs, exactly as with a real network.
//
// Posting is thread-safe: a client that does its I/O on a worker thread keeps the inbox
// (ServiceDispatch::Inbox()) and posts into it; the callbacks still run on the main loop. Answers
// posted to an engine that has ended are dropped, never run against a later engine.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/input/input_system.h"

namespace tiptoe {

class ServiceInbox {
 public:
  // Queues `answer` to run on the main loop once `delaySeconds` of real time have passed since
  // the frame in which it was posted (never in that frame itself). Thread-safe.
  void Post(std::function<void()> answer, double delaySeconds = 0);

 private:
  friend class ServiceDispatch;
  struct Pending {
    std::function<void()> answer;
    double delaySeconds = 0;
    double readyAt = -1;  // unscaled time; -1 until the main loop has seen it
  };
  std::mutex lock_;
  std::vector<Pending> pending_;
};

class ServiceDispatch : public EngineSystem {
 public:
  // Before input is read, so a frame's input already sees what an answer changed (an ad closed).


  ServiceDispatch();
  // The running engine's dispatch.
  static ServiceDispatch& Current();
  // Shorthand for Current().Inbox()->Post(…), from the main loop.
  static void Post(std::function<void()> answer, double delaySeconds = 0);

  std::shared_ptr<ServiceInbox> Inbox() const { return inbox_; }
  // How many answers wait (for tests that check nothing is left over).
  std::size_t PendingCount() const;

  SystemOrder Order() const override { return SystemOrder::Services; }
  // Runs every answer that is due. An exception escaping an answer is logged and the rest still run.
  void BeginFrame() override;

 private:
  std::shared_ptr<ServiceInbox> inbox_;
};

}  // namespace tiptoe
