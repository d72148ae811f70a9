#pragma once
// The aim dot. Every frame a 3.2-unit ray from the main camera looks straight ahead; resting on an
// object of the "Interactable" layer it turns the dot red, shows the object's name under it (and
// logs it once, as the aim moves onto it) and offers the level's context button: in level 1 the
// keypad ("pinLock") and the diary ("Diaries"), in the other levels the throw button at objects
// tagged "Thorw". Looking away hides them all.
// The throw button's handler, ThrowingObjects, is the winning throw of levels 2, 3, 4, 7 and 8.
//
// The enemies disable this component when they catch the player, which freezes the dot, the
// label and the buttons as they were.
//
// What the scene must give it: this component on the player object; cross (the dot's Image),
// DotText (the label's Text); PinButton bound to the keypad's OpenPinPanel, DariesButton,
// ThrowButton bound to ThrowingObjects (all three inactive at load); Fire (inactive, with a
// ParticleSystem: the fire of level 7). The aimable objects are on layer 11, "Interactable".
// ThrowButton may be the same HUD button as PlayerManager's ThrowButton (the carried object's
// throw); a shared button is bound to both handlers, and each component shows and hides it.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tiptoe {

class ChangePlayerDot : public Component {
 public:
  static constexpr const char* kTypeName = "ChangePlayerDot";
  static void Describe(TypeBuilder<ChangePlayerDot>& type);

  static constexpr Color kAimedColor{1, 0, 0, 1};
  static constexpr Color kIdleColor{1, 1, 1, 1};

  Ref<Image> cross;
  Ref<Text> DotText;
  Ref<GameObject> PinButton;
  Ref<GameObject> DariesButton;
  Ref<GameObject> ThrowButton;
  Ref<GameObject> Fire;

  float RayLength() const { return rayLength; }

  // The throw button: the level's winning throw when its condition holds, else nothing (the button
  // stays). A level ends once: after a winning throw has started the end cameras, or once the
  // level has ended, a press does nothing.
  void ThrowingObjects();

  // Hides the aim dot of a caught player: disables the component on `player` or below, if any.
  static void DisableOn(GameObject* player);

  void Update() override;

 private:
  void Aim();
  void ShowAimed(GameObject& aimed);
  void ShowIdle();
  void EndWithCameras();

  float rayLength = 3.2f;
  bool throwDone_ = false;
  Ref<GameObject> loggedAim_;  // the object whose name was logged last; cleared on looking away
};

}  // namespace tiptoe
