// Counts heap allocations made by the frame itself, so a waiting sequence never costs one. It
// replaces the global allocation functions, so it lives in a test binary of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"

namespace {
thread_local long g_allocations = 0;
}

// Every replaceable form, aligned ones included, so that each new meets the delete of its own
// family (the sanitizer checks pairs).
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
  ++g_allocations;
  const std::size_t alignment = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return operator new(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
  return operator new(size, align, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tiptoe {
namespace {

class Dozer : public Component {
 public:
  Sequence Doze(float seconds) {
    for (;;) {
      co_await WaitSeconds(seconds);
      co_await NextFrame();
    }
  }
};

TEST(SequenceCost, TenThousandLiveSequencesAllocateNothingPerFrame) {
  Engine engine;
  auto* d = GameObject::Create("D")->AddComponent<Dozer>();
  for (int i = 0; i < 10000; ++i) d->StartSequence(d->Doze(0.05f * static_cast<float>(i % 20)));
  engine.RunFrames(5);  // let every sequence wake at least once
  const long before = g_allocations;
  engine.RunFrames(120);
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_EQ(engine.scheduler().LiveSequences(), 10000u);
}

}  // namespace
}  // namespace tiptoe
