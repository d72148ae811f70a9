#pragma once
// The desktop part of the settings panel: mouse sensitivity, invert look, fullscreen and vsync.
// Each change is stored in the preferences at once; the desktop front end applies it in its next
// frame and reads it again at the next start. Each switch shows OnSprite or OffSprite for its
// current state.

#include <string>

#include "platform/application/display_preferences.h"
#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Button;
class Slider;
class Text;

class DesktopSettingsPanel : public Component {
 public:
  static constexpr const char* kTypeName = "DesktopSettingsPanel";
  static void Describe(TypeBuilder<DesktopSettingsPanel>& type);

  Ref<Slider> SensitivitySlider;
  Ref<Text> SensitivityText;  // the value, "1.25x"
  Ref<Button> InvertLookButton, FullscreenButton, VsyncButton;
  std::string OnSprite, OffSprite;

  void SensitivityChange();
  void InvertLookToggle();
  void FullscreenToggle();
  void VsyncToggle();

  // Each time the panel opens: what the preferences hold now.
  void OnEnable() override;

 private:
  void Store();
  void Show();

  DisplayPreferences prefs_;
};

}  // namespace tiptoe
