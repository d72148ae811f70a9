#pragma once
// Birds circling: the object turns by -3 degrees about its own y axis every frame (so the turn
// follows the frame rate).

#include "platform/objects/component.h"

namespace tiptoe {

class BirdsFly : public Component {
 public:
  static constexpr const char* kTypeName = "BirdsFly";
  static void Describe(TypeBuilder<BirdsFly>& type);

  void Update() override;
};

}  // namespace tiptoe
