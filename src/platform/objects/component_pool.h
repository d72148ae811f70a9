#pragma once
// Where components live in memory. Made one by one with new, components land wherever the heap
// has room, between their game objects, strings and vectors; a frame that updates a hundred
// thousand of them then waits on memory for nearly every one. The pool keeps components of a
// size together, in creation order as long as nothing is freed, so the per-frame walk reads them
// as one stream. Freed places are reused first.
//
// Main loop only, like the handle table. Under AddressSanitizer the pool steps aside so the
// sanitizer still sees every component's own allocation (and any use after its end).

#include <cstddef>

namespace tiptoe {

class ComponentPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* memory, std::size_t bytes);
};

}  // namespace tiptoe
