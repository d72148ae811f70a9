/*
 * Turns an exception caught at a hook or callback into one log line, then has the component mark
 * itself faulted. Both reporters read the exception first, and the object form hands components
 * over to the component form.
 */
#include "platform/objects/component_fault.h"

#include <exception>
#include <string>

#include "platform/log/debug_log.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Rethrows to learn the type, so it must run while a catch block is active; otherwise the bare
// throw ends the program.
std::string WhatIsInFlight() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace

void ReportComponentFault(Component& component, std::string_view hook) {
  const std::string what = WhatIsInFlight();
  // Read before MarkFaulted changes both flags; a repeated fault then doesn't announce the
  // disabling again.
  const bool wasEnabled = component.enabled() && !component.faulted();
  Debug::LogError(component.Type().name + " on '" + component.gameObject()->Path() + "' threw in " +
                  std::string(hook) + ": " + what + (wasEnabled ? "; the component is disabled" : ""));
  // Disabling runs OnDisable, which is guarded itself: a second throw there is its own line.
  component.MarkFaulted();
}

void ReportObjectFault(Object& owner, std::string_view hook) {
  if (auto* component = dynamic_cast<Component*>(&owner)) {
    ReportComponentFault(*component, hook);
    return;
  }
  const std::string what = WhatIsInFlight();
  const auto* object = dynamic_cast<GameObject*>(&owner);
  Debug::LogError("'" + (object ? object->Path() : std::string("?")) + "' threw in " + std::string(hook) + ": " +
                  what);
}

}  // namespace tiptoe
