#pragma once
// The keypad of the locked door. Digit buttons type into the display (SetCode), OK compares it
// with the door code "53249": a wrong code shows "CodeError" (the next digit clears it), the right
// one closes the panel, swings the door open over 3 s and completes the level 1.3 s of real time
// after that. The level completes once: OK does nothing after a right code or once the level has
// ended.
//
// What the scene must give it: Code (the display's Text, empty at load) and Door; the ten digit
// buttons bound to SetCode with their digits, the OK and close buttons to OKbtn and ClosePinPanel,
// and the aim dot's keypad button to OpenPinPanel. The keypad panel is the UI manager's
// lockUIPanel; the HUD canvas is the level controller's vUi.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/sequences/sequence.h"
#include "platform/ui/text.h"

namespace tiptoe {

class PinCodeCheck : public Component {
 public:
  static constexpr const char* kTypeName = "PinCodeCheck";
  static void Describe(TypeBuilder<PinCodeCheck>& type);

  static constexpr float kHudTweenSeconds = 0.25f;
  static constexpr float kDoorSwingSeconds = 3.0f;
  static constexpr float kCompleteDelaySeconds = 1.3f;  // real time after the swing

  Ref<Text> Code;
  Ref<GameObject> Door;

  // A digit button: appends the digit; after "CodeError" the press only clears the display. No
  // length limit.
  void SetCode(int num);
  void OKbtn();
  void OpenPinPanel();
  // The display keeps its text.
  void ClosePinPanel();

 private:
  void TweenHud(float scale);
  Sequence WaitToComplete();

  bool unlocked_ = false;
};

}  // namespace tiptoe
