#include "platform/sequences/sequence.h"

#include <exception>
#include <string>

#include "platform/log/debug_log.h"

namespace tiptoe {

void Sequence::promise_type::unhandled_exception() {
  // A sequence that throws ends there; the rest of the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("A timed sequence ended with an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("A timed sequence ended with an unknown exception");
  }
  wait = {};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

}  // namespace tiptoe
