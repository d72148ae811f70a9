#pragma once
// Shows and hides a panel with a scale tween; a button calls Toggle.

#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

namespace tiptoe {

class PanelToggle : public Component {
 public:
  static constexpr const char* kTypeName = "PanelToggle";
  static void Describe(TypeBuilder<PanelToggle>& type);

  Ref<GameObject> panel;
  float seconds = 0.25f;
  bool shown = false;
  AudioClipPtr clickClip;  // played through the sound manager on each toggle, when set

  void Toggle();
  void Awake() override;
};

}  // namespace tiptoe
