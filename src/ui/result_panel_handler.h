#pragma once
// What the level-complete and level-failed panels share: the buttons that fill in one after
// another and then ask for an interstitial, and a count-up of score and cash that a touch skips.
//
// The count-up runs score, then cash, then the buttons. One touch (a fresh press of the primary
// pointer) skips one stage: the score stage jumps to its total and starts the cash stage; the cash
// stage jumps to its total, cancels whatever of its count is still pending and starts the buttons.
// A stage whose count has ended by itself takes no touch. So the buttons and their interstitial
// request come exactly once per count-up.
//
// Desktop keys, once the panel has been shown: Escape presses the main-menu button, Enter the
// panel's forward button (see EnterButton).

#include <functional>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/sequences/sequence.h"
#include "platform/tween/tween_handle.h"

namespace tiptoe {

class Text;

class ResultPanelHandler : public Component {
 public:
  static constexpr const char* kTypeName = "ResultPanelHandler";
  static void Describe(TypeBuilder<ResultPanelHandler>& type);

  Ref<GameObject> MainMenuBtn;  // each button's Image is filled, its fill run up to 1
  Ref<GameObject> RestartBtn;
  Ref<GameObject> StatsPannel;
  Ref<GameObject> Score;
  Ref<Text> ScoreText;
  Ref<GameObject> Cash;
  Ref<Text> CashText;

  // Called once the panel has scaled in.
  virtual void StartScoreAppearance() = 0;
  // Puts the count-up display back to its start (labels at scale 0, both counts to 0).
  void ResetPositions();
  void Update() override;

  // The totals the count-up runs to.
  int tempScoreValue() const { return tempScore; }
  int tempCashValue() const { return tempCash; }

 protected:
  ResultPanelHandler() = default;

  // Score, then cash, then the buttons.
  void StartCountUp();
  Sequence AppearScore();
  void AppearCash();
  virtual void AppearBtns() = 0;
  // Whether each finished cash loop arms the cash skip (true) or only the start of the count.
  virtual bool ArmsCashSkipPerLoop() const = 0;
  // The button that Enter presses.
  virtual GameObject* EnterButton() const = 0;

  // Fills the button's image up to 1 over `seconds` (scaled time, default ease), then calls next.
  static TweenHandle FillButton(const Ref<GameObject>& button, float seconds, std::function<void()> next);
  static void RequestInterstitial();

  int tempScore = 0;
  int tempCash = 0;
  bool isTouchActivate = false;
  bool isSecondTouchActive = false;
  int TempVal = 0;
  bool shown_ = false;  // StartScoreAppearance has run: the desktop keys answer

 private:
  // One scale tween of `text` looped `count` times (once for 0); each loop counts one up.
  void RunCount(const Ref<Text>& text, int count, bool armsCashSkip, std::function<void()> done);
  void CountFinished(std::function<void()> next);
  void SkipScore();
  void SkipCash();
  void HandleDesktopKeys();

  int cashGeneration_ = 0;  // bumped by the cash skip, so a pending cash count never starts
};

}  // namespace tiptoe
