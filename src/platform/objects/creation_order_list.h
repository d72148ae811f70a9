#pragma once
// The live objects (or components) in creation order, for the queries that answer in that order.
//
// Taking one out must not cost a pass over all of them: a frame that destroys one object among a
// hundred thousand would pay for the hundred thousand. Each entry keeps the key it was added
// with, which only grows, so a removal finds its entry by binary search and leaves a gap there.
// The gaps close in one pass when a reader asks for the list (which reads it whole anyway), or
// once they make up a quarter of it, so the pass is paid for by the removals that made them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tiptoe {

template <class T>
class CreationOrderList {
 public:
  // `key` must be greater than the key of every entry added before.
  void Add(T* item, std::uint64_t key) {
    items_.push_back(item);
    keys_.push_back(key);
  }

  // Leaves a gap where the entry of that key is; nothing when there is none (never listed).
  void Remove(std::uint64_t key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at == keys_.end() || *at != key) return;
    T*& item = items_[static_cast<std::size_t>(at - keys_.begin())];
    if (item == nullptr) return;
    item = nullptr;
    ++gaps_;
  }

  // Every entry not removed, in order.
  const std::vector<T*>& Items() const {
    if (gaps_ > 0) Close();
    return items_;
  }

  // Closes the gaps once they are worth a pass.
  void Tidy() {
    constexpr std::size_t kFewGaps = 32;  // below this a pass is not worth starting for
    if (gaps_ > kFewGaps && gaps_ * 4 >= items_.size()) Close();
  }

 private:
  // Closing the gaps changes nothing a reader can see, so readers of a const list may do it.
  void Close() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == nullptr) continue;
      items_[kept] = items_[i];
      keys_[kept] = keys_[i];
      ++kept;
    }
    items_.resize(kept);
    keys_.resize(kept);
    gaps_ = 0;
  }

  mutable std::vector<T*> items_;
  mutable std::vector<std::uint64_t> keys_;
  mutable std::size_t gaps_ = 0;
};

}  // namespace tiptoe
