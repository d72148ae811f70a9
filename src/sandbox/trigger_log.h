#pragma once
// Writes a log line whenever something enters or leaves this object's trigger volume.

#include "platform/objects/component.h"

namespace tiptoe {

class TriggerLog : public Component {
 public:
  static constexpr const char* kTypeName = "TriggerLog";
  static void Describe(TypeBuilder<TriggerLog>&) {}

  int entered = 0, left = 0;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tiptoe
