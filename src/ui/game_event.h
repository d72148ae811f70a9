#pragma once
// An event hook: a list of parameterless listeners that a raise calls in the order they were
// added. Hooks are not scene fields; only code adds listeners (the UI manager on its first frame).

#include <functional>
#include <vector>

namespace tiptoe {

class GameEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener that was added before the raise began; one added by a listener runs
  // from the next raise on.
  void Invoke() {
    const std::vector<std::function<void()>> current = listeners_;
    for (const auto& listener : current) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace tiptoe
