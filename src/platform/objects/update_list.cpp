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
  if (Entry* e = Find(order)) {
    e->runs = false;
    e->gone = true;
  }
}

void UpdateList::RemoveGone() {
  std::erase_if(entries_, [](const Entry& e) { return e.gone; });
}

}  // namespace tiptoe
