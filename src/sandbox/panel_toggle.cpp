/*
 * Treats a panel's visibility as a scale of 0 or 1: Awake applies shown at once, while Toggle
 * flips it and tweens to the new value.
 */
#include "sandbox/panel_toggle.h"

#include "audio/sound_manager.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tweens.h"

namespace tiptoe {

void PanelToggle::Describe(TypeBuilder<PanelToggle>& type) {
  type.Field("panel", &PanelToggle::panel)
      .Field("seconds", &PanelToggle::seconds)
      .Field("shown", &PanelToggle::shown)
      .Field("clickClip", &PanelToggle::clickClip)
      .Operation("Toggle", &PanelToggle::Toggle);
}

void PanelToggle::Awake() {
  if (panel) panel->transform().SetLocalScale(Vector3(shown ? 1.0f : 0.0f));
}

void PanelToggle::Toggle() {
  if (!panel) return;
  shown = !shown;
  if (clickClip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clickClip);
  }
  // Ends the previous toggle's tween first; otherwise a quick second press would leave two tweens
  // pulling the scale opposite ways.
  Tweens::Kill(panel.Get());
  // Unscaled, so the panel works while the game is paused too.
  Tweens::Scale(*panel, shown ? 1.0f : 0.0f, seconds)
      .SetEase(shown ? Ease::OutBack : Ease::InBack)
      .SetUpdate(UpdateMode::Unscaled);
}

}  // namespace tiptoe
