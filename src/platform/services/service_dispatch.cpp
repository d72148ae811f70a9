/*
 * Carries answers from the posting thread to the main loop. Post appends to the inbox under its
 * lock; BeginFrame splits the queue under the same lock into due answers, which it then runs in
 * queue order, and waiting ones, which it puts back.
 */
#include "platform/services/service_dispatch.h"

#include <exception>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

void ServiceInbox::Post(std::function<void()> answer, double delaySeconds) {
  std::lock_guard<std::mutex> guard(lock_);
  // The -1 marks an entry that no frame has seen yet; posting does not read the engine clock.
  pending_.push_back({std::move(answer), delaySeconds, -1});
}

ServiceDispatch::ServiceDispatch() : inbox_(std::make_shared<ServiceInbox>()) {}

ServiceDispatch& ServiceDispatch::Current() { return Engine::Current().System<ServiceDispatch>(); }

void ServiceDispatch::Post(std::function<void()> answer, double delaySeconds) {
  Current().Inbox()->Post(std::move(answer), delaySeconds);
}

std::size_t ServiceDispatch::PendingCount() const {
  std::lock_guard<std::mutex> guard(inbox_->lock_);
  return inbox_->pending_.size();
}

void ServiceDispatch::BeginFrame() {
  const double now = Engine::Current().time().unscaledTime;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> guard(inbox_->lock_);
    std::vector<ServiceInbox::Pending> waiting;
    for (ServiceInbox::Pending& pending : inbox_->pending_) {
      // First sighting: the clock starts now, and the answer waits at least until the next frame.
      if (pending.readyAt < 0) {
        // An answer with a delay of 0.5 first seen at 10.0 gets readyAt 10.5 and runs in the first
        // later frame whose time is at least 10.5.
        pending.readyAt = now + pending.delaySeconds;
        if (pending.delaySeconds <= 0) {
          due.push_back(std::move(pending.answer));
          continue;
        }
      } else if (now >= pending.readyAt) {
        due.push_back(std::move(pending.answer));
        continue;
      }
      waiting.push_back(std::move(pending));
    }
    // Still under the lock, so an answer posted by another thread cannot arrive between the split
    // and this assignment and be overwritten.
    inbox_->pending_ = std::move(waiting);
  }
  // Outside the lock: an answer may post the next request.
  for (std::function<void()>& answer : due) {
    try {
      answer();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A service answer failed: ") + e.what());
    } catch (...) {
      Debug::LogError("A service answer failed with an unknown error");
    }
  }
}

}  // namespace tiptoe
