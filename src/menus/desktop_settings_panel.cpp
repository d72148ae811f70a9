/*
 * Keeps a working copy of the display preferences in prefs_ and mirrors it in the panel's
 * controls. OnEnable loads and shows the copy; each handler changes one value in it and calls
 * Store, which writes, reads back and redraws. The toggles flip the copy, not the button's
 * picture, so it must be loaded before they run.
 */
#include "menus/desktop_settings_panel.h"

#include <cstdio>

#include "menus/menu_panels.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tiptoe {

void DesktopSettingsPanel::Describe(TypeBuilder<DesktopSettingsPanel>& type) {
  using D = DesktopSettingsPanel;
  type.Field("SensitivitySlider", &D::SensitivitySlider)
      .Field("SensitivityText", &D::SensitivityText)
      .Field("InvertLookButton", &D::InvertLookButton)
      .Field("FullscreenButton", &D::FullscreenButton)
      .Field("VsyncButton", &D::VsyncButton)
      .Field("OnSprite", &D::OnSprite)
      .Field("OffSprite", &D::OffSprite)
      .Operation("SensitivityChange", &D::SensitivityChange)
      .Operation("InvertLookToggle", &D::InvertLookToggle)
      .Operation("FullscreenToggle", &D::FullscreenToggle)
      .Operation("VsyncToggle", &D::VsyncToggle);
}

void DesktopSettingsPanel::OnEnable() {
  // Read again on every enable, so changes stored elsewhere while the panel was closed are picked
  // up.
  prefs_ = DisplayPreferences::Read({});
  Show();
}

void DesktopSettingsPanel::SensitivityChange() {
  if (!SensitivitySlider) return;
  prefs_.mouseSensitivity = SensitivitySlider->value;
  Store();
}

void DesktopSettingsPanel::InvertLookToggle() {
  prefs_.invertLook = !prefs_.invertLook;
  Store();
  MenuPanels::PlayClick();
}

void DesktopSettingsPanel::FullscreenToggle() {
  prefs_.fullscreen = !prefs_.fullscreen;
  Store();
  MenuPanels::PlayClick();
}

void DesktopSettingsPanel::VsyncToggle() {
  prefs_.vsync = !prefs_.vsync;
  Store();
  MenuPanels::PlayClick();
}

void DesktopSettingsPanel::Store() {
  prefs_.Write();
  prefs_ = DisplayPreferences::Read(prefs_);  // what was stored, clamped
  Show();
}

void DesktopSettingsPanel::Show() {
  // A button that is unset or has no Image is skipped, and the other controls are still updated.
  auto sprite = [this](const Ref<Button>& button, bool on) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<Image>()) image->sprite = on ? OnSprite : OffSprite;
  };
  sprite(InvertLookButton, prefs_.invertLook);
  sprite(FullscreenButton, prefs_.fullscreen);
  sprite(VsyncButton, prefs_.vsync);
  // Setting the value silently keeps a redraw from triggering SensitivityChange, which would lead
  // through Store back into Show.
  if (SensitivitySlider) SensitivitySlider->SetValueWithoutNotify(prefs_.mouseSensitivity);
  if (SensitivityText) {
    char text[16];
    // Two decimals, so 1.5 shows as "1.50x".
    std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(prefs_.mouseSensitivity));
    SensitivityText->SetText(text);
  }
}

}  // namespace tiptoe
