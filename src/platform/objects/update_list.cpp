#include "platform/objects/update_list.h"

#include <algorithm>

namespace tiptoe {

UpdateList::Entry* UpdateList::Find(std::uint64_t order) {
  // By creation order, which the entries keep: no look at the component itself.
  auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& e, std::uint64_t wanted) { return e.order < wanted; });
  return at != entries_.end() && at->order == order ? &*at : nullptr;
}

void UpdateList::SetRuns(std::uint64_t order, bool runs) {
  if (Entry* e = Find(order); e && !e->gone) e->runs = runs;
}

void UpdateList::MarkGone(std::uint64_t order) {
  if (Entry* e = Find(order); e && !e->gone) {
    e->component = nullptr;
    e->runs = false;
    e->gone = true;
    ++gone_;
  }
}

void UpdateList::RemoveGone() {
  constexpr std::size_t kFewGone = 32;  // below this a pass is not worth starting for
  if (gone_ <= kFewGone || gone_ * 4 < entries_.size()) return;
  std::erase_if(entries_, [](const Entry& e) { return e.gone; });
  gone_ = 0;
}

}  // namespace tiptoe
