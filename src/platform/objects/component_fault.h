#pragma once
// What happens when game code throws out of a hook or a callback the frame runs: the exception
// stops there, one error line names the component's type, its object's path and the hook, and
// the component is disabled (it gets no more trigger callbacks either until it is enabled again).
// The frame goes on.
//
//   RunGuarded(component, "Update", [&] { component.Update(); });

#include <string_view>

namespace tiptoe {

class Component;
class Object;

// Call from inside a catch block: logs the exception in flight and disables the component.
void ReportComponentFault(Component& component, std::string_view hook);
// The same for a callback that belongs to an object (a tween's target): a component is disabled,
// a game object only named.
void ReportObjectFault(Object& owner, std::string_view hook);

// Runs `call`; an exception escaping it is reported as the component's fault. False when it threw.
template <class F>
bool RunGuarded(Component& component, std::string_view hook, F&& call) {
  try {
    call();
    return true;
  } catch (...) {
    ReportComponentFault(component, hook);
    return false;
  }
}

}  // namespace tiptoe
