/*
 * Each frame Aim casts a ray from the main camera and hands over to ShowAimed or ShowIdle, which
 * set the dot's colour, the label and the context buttons. Separately, the throw button calls
 * ThrowingObjects, which checks the selected level's condition, plays that level's effect and ends
 * in EndWithCameras. The two paths share no state: loggedAim_ belongs to aiming, throwDone_ to
 * throwing.
 */
#include "player/change_player_dot.h"

#include "level/current_level.h"
#include "level/level_setting.h"
#include "platform/animation/legacy_animation.h"
#include "platform/log/debug_log.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "player/interaction_tags.h"
#include "ui/ui_calls.h"

namespace tiptoe {

void ChangePlayerDot::Describe(TypeBuilder<ChangePlayerDot>& type) {
  type.Field("cross", &ChangePlayerDot::cross)
      .Field("DotText", &ChangePlayerDot::DotText)
      .Field("PinButton", &ChangePlayerDot::PinButton)
      .Field("DariesButton", &ChangePlayerDot::DariesButton)
      .Field("ThrowButton", &ChangePlayerDot::ThrowButton)
      .Field("Fire", &ChangePlayerDot::Fire)
      .Operation("ThrowingObjects", &ChangePlayerDot::ThrowingObjects);
}

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A missing item counts as not inactive, so a level whose item list is too short never meets its
// throw condition.
bool ItemInactive(int index) {
  GameObject* item = current_level::Item(index);
  return item && !item->activeSelf();
}

}  // namespace

void ChangePlayerDot::Update() { Aim(); }

void ChangePlayerDot::Aim() {
  Camera* eye = Camera::main();
  // Triggers as the project's physics setting says (by default door and item volumes do not
  // block the aim).
  auto hit = eye ? Physics::Raycast(eye->transform().position(), eye->transform().forward(), rayLength)
                 : std::nullopt;
  const int interactable = Layers::NameToLayer(interaction::kInteractableLayerName);
  // A negative layer number is treated as no such layer, so the dot then stays idle whatever the
  // ray hits.
  if (hit && interactable >= 0 && hit->gameObject->layer() == interactable) ShowAimed(*hit->gameObject);
  else ShowIdle();
}

void ChangePlayerDot::ShowAimed(GameObject& aimed) {
  if (cross) cross->color = kAimedColor;
  if (DotText) DotText->SetText(aimed.name());
  // The name goes to the log once per object aimed at, not on every frame the ray rests on it.
  if (loggedAim_ != &aimed) {
    loggedAim_ = &aimed;
    Debug::Log(aimed.name());
  }
  // Buttons shown earlier stay while the ray stays on interactable objects.
  if (current_level::SelectedLevel() != interaction::kKeypadLevel) {
    // The other levels offer just the throw button; the keypad and diary buttons are reached only
    // when the keypad level is selected.
    if (aimed.CompareTag(interaction::kThrowTag)) SetActive(ThrowButton, true);
  } else if (aimed.CompareTag(interaction::kPinLockTag)) {
    SetActive(PinButton, true);
  } else if (aimed.name() == interaction::kDiariesName) {
    SetActive(DariesButton, true);
  }
}

void ChangePlayerDot::ShowIdle() {
  // Forgetting the object makes its name log again when the aim comes back to it.
  loggedAim_ = nullptr;
  if (cross) cross->color = kIdleColor;
  if (DotText) DotText->SetText("");
  SetActive(PinButton, false);
  SetActive(DariesButton, false);
  SetActive(ThrowButton, false);
}

void ChangePlayerDot::DisableOn(GameObject* player) {
  if (!player) return;
  // Disabling stops Update, so neither ShowAimed nor ShowIdle runs again and the last look stays
  // on screen.
  if (auto* dot = player->GetComponentInChildren<ChangePlayerDot>(true)) dot->SetEnabled(false);
}

void ChangePlayerDot::ThrowingObjects() {
  if (throwDone_ || ui_calls::LevelEnded()) return;
  // A break goes on to the end cameras; a return leaves throwDone_ false, so a later press can try
  // again once the condition holds.
  switch (current_level::SelectedLevel()) {
    case 2:
      // Item 1 must exist and be inactive. Item 2 and its second child only add an effect: without
      // them the level still ends.
      if (!ItemInactive(1)) return;
      if (GameObject* item = current_level::Item(2)) {
        if (Transform* child = item->transform().GetChild(1)) child->gameObject()->SetActive(false);
      }
      break;
    case 3:
      if (!ItemInactive(0)) return;
      Debug::Log("Deer Should be walking");
      break;
    case 4:
      if (!ItemInactive(0)) return;
      if (LevelSetting* setting = current_level::Setting(); setting && setting->ThrownObjects)
        setting->ThrownObjects->SetActive(true);
      break;
    case 7:
      // Levels 7 and 8 have no condition here: the first press ends the level, even when the fire
      // or the animated item is missing.
      if (Fire) {
        // The object is activated before its particles are told to play.
        Fire->SetActive(true);
        if (auto* particles = Fire->GetComponent<ParticleSystem>()) particles->Play();
      }
      break;
    case 8:
      if (GameObject* item = current_level::Item(1)) {
        if (auto* animation = item->GetComponent<LegacyAnimation>()) animation->Play();
      }
      break;
    default:
      return;
  }
  EndWithCameras();
}

void ChangePlayerDot::EndWithCameras() {
  // Nothing in this component clears the flag, so one instance starts the end cameras at most
  // once.
  throwDone_ = true;
  current_level::ActivateEndCams();
}

}  // namespace tiptoe
