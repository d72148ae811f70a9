#include "platform/objects/component_pool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace tiptoe {
namespace {

// GCC says so with a macro, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TIPTOE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIPTOE_POOL_OFF 1
#endif
#endif
#ifdef TIPTOE_POOL_OFF
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;           // sizes are rounded up to this
constexpr std::size_t kLargest = 1024;       // bigger components go to the heap as usual
constexpr std::size_t kChunkBytes = 1 << 16;  // carved into places of one size

struct FreePlace {
  FreePlace* next;
};

struct SizeClass {
  FreePlace* free = nullptr;
  char* next = nullptr;  // the unused rest of the newest chunk
  char* end = nullptr;
};

struct Pool {
  std::array<SizeClass, kLargest / kGrain + 1> classes;
  std::vector<std::unique_ptr<char[]>> chunks;
};

// Never destroyed: a component that outlives static destruction must still have its memory.
Pool& ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* ComponentPool::Allocate(std::size_t bytes) {
  if (!kPooled || bytes > kLargest) return ::operator new(bytes);
  Pool& pool = ThePool();
  const std::size_t index = ClassOf(bytes);
  SizeClass& c = pool.classes[index];
  if (FreePlace* place = c.free) {
    c.free = place->next;
    return place;
  }
  const std::size_t size = index * kGrain;
  if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < size) {
    auto chunk = std::make_unique<char[]>(kChunkBytes);
    c.next = chunk.get();
    c.end = c.next + kChunkBytes;
    pool.chunks.push_back(std::move(chunk));
  }
  void* place = c.next;
  c.next += size;
  return place;
}

void ComponentPool::Free(void* memory, std::size_t bytes) {
  if (memory == nullptr) return;
  if (!kPooled || bytes > kLargest) {
    ::operator delete(memory);
    return;
  }
  SizeClass& c = ThePool().classes[ClassOf(bytes)];
  c.free = new (memory) FreePlace{c.free};
}

}  // namespace tiptoe
