#include "platform/sequences/sequence.h"


namespace tiptoe {

void Sequence::promise_type::unhandled_exception() {
  // A sequence that throws ends there; whoever resumed it reports it for its owner.
  error = std::current_exception();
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
