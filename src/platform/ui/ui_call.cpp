/*
 * Fires the bindings of a UI event. Each one finds its target object, then the component by
 * registered type name, then calls the operation with the argument Resolve picks; a failed step
 * skips that binding and the rest still run.
 */
#include "platform/ui/ui_call.h"

#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

Argument UiCall::Resolve(const Argument& eventValue) const {
  switch (argument) {
    case UiCallArgument::None: return {};
    case UiCallArgument::Int: return intArgument;
    case UiCallArgument::Float: return floatArgument;
    case UiCallArgument::String: return stringArgument;
    case UiCallArgument::EventValue: return eventValue;
  }
  // Reached only when argument holds a number outside the enumerators; it passes no argument, like
  // None.
  return {};
}

int InvokeUiCalls(const std::vector<UiCall>& calls, const Argument& eventValue, std::string_view eventName) {
  // A copy: a called operation may rebind or destroy the very element that fired.
  const std::vector<UiCall> bound = calls;
  int ran = 0;
  for (const UiCall& call : bound) {
    const std::string where = std::string(eventName) + " → " + call.component + "." + call.operation;
    GameObject* target = call.target.Get();
    if (!target) {
      Debug::LogError(where + ": the target object is gone");
      continue;
    }
    const TypeInfo* type = TypeRegistry::Find(call.component);
    // An unregistered type name and an absent component both end in the same error below.
    Component* component = type ? target->GetComponent(*type) : nullptr;
    if (!component) {
      Debug::LogError(where + ": '" + target->Path() + "' has no " + call.component);
      continue;
    }
    if (CallOperation(*component, call.operation, call.Resolve(eventValue))) ++ran;
  }
  return ran;
}

}  // namespace tiptoe
