/*
 * Runs the result panel as a chain of stages, score, cash and buttons, where each stage starts the
 * next from its completion callback. Two flags say which stage a touch may skip: isTouchActivate
 * for the score, isSecondTouchActive for the cash. A skip kills the running tweens, writes the
 * total and starts the next stage itself, so the callbacks it cuts off must not run as well. Both
 * counts share TempVal, which has to be 0 whenever a count begins. Subclasses supply the buttons
 * and the rule for arming the cash skip.
 */
#include "ui/result_panel_handler.h"

#include <string>

#include "platform/input/input.h"
#include "platform/log/debug_log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/image_tweens.h"
#include "platform/ui/text.h"
#include "services/monetization_manager.h"

namespace tiptoe {
namespace {

constexpr float kLabelSeconds = 0.3f;
constexpr float kCountLoopSeconds = 0.05f;

TweenHandle ScaleLabelIn(const Ref<GameObject>& label) {
  label->SetActive(true);
  return Tweens::Scale(label.Get(), 1, kLabelSeconds).SetEase(Ease::InOutBounce);
}

}  // namespace

void ResultPanelHandler::Describe(TypeBuilder<ResultPanelHandler>& type) {
  type.Field("MainMenuBtn", &ResultPanelHandler::MainMenuBtn)
      .Field("RestartBtn", &ResultPanelHandler::RestartBtn)
      .Field("StatsPannel", &ResultPanelHandler::StatsPannel)
      .Field("Score", &ResultPanelHandler::Score)
      .Field("ScoreText", &ResultPanelHandler::ScoreText)
      .Field("Cash", &ResultPanelHandler::Cash)
      .Field("CashText", &ResultPanelHandler::CashText)
      .Operation("StartScoreAppearance", &ResultPanelHandler::StartScoreAppearance)
      .Operation("ResetPositions", &ResultPanelHandler::ResetPositions);
}

void ResultPanelHandler::StartCountUp() { StartSequence(AppearScore()); }

Sequence ResultPanelHandler::AppearScore() {
  co_await WaitSeconds(0.3f);
  ScaleLabelIn(Score).OnComplete([this] {
    ScoreText->gameObject()->SetActive(true);
    // Armed only now, so a touch during the opening wait or the label's scale-in skips nothing.
    isTouchActivate = true;
    RunCount(ScoreText, tempScore, false, [this] {
      // A count that ended by itself is over: a later touch must not run its stage again.
      isTouchActivate = false;
      AppearCash();
    });
  });
}

void ResultPanelHandler::AppearCash() {
  // The label's callback keeps the generation it was started in. If the cash is skipped meanwhile,
  // the counter goes from 0 to 1, the callback finds 0 != 1 and returns, and the buttons are not
  // started twice.
  const int generation = cashGeneration_;
  ScaleLabelIn(Cash).OnComplete([this, generation] {
    if (generation != cashGeneration_) return;
    CashText->gameObject()->SetActive(true);
    // After a score skip the flag is already set, so the cash can then be skipped even while its
    // label is scaling in.
    if (!ArmsCashSkipPerLoop()) isSecondTouchActive = true;
    RunCount(CashText, tempCash, ArmsCashSkipPerLoop(), [this] {
      isSecondTouchActive = false;
      AppearBtns();
    });
  });
}

// The number is advanced by finished loops, not by elapsed time: a count of 3 shows 1, 2, 3 at
// steps of 0.05 seconds, then calls `done`. The duration therefore grows with the total; 100 takes
// about 5 seconds.
void ResultPanelHandler::RunCount(const Ref<Text>& text, int count, bool armsCashSkip, std::function<void()> done) {
  Text* shown = text.Get();
  Tweens::Scale(shown->gameObject(), 1, kCountLoopSeconds)
      .SetLoops(count)
      .OnStepComplete([this, shown, count, armsCashSkip] {
        // A zero total still gets one loop, which must show 0 rather than 1.
        if (count != 0) ++TempVal;
        shown->SetText(std::to_string(TempVal));
        if (armsCashSkip) isSecondTouchActive = true;
      })
      .OnComplete([this, done = std::move(done)] { CountFinished(done); });
}

void ResultPanelHandler::CountFinished(std::function<void()> next) {
  Debug::Log("Times Loop Begun....... " + std::to_string(TempVal));
  // Cleared before next(), because next() may lead to the cash count, which starts from the same
  // counter.
  TempVal = 0;
  next();
  Debug::Log("Score Appear");
}

void ResultPanelHandler::Update() {
  // Keys come first, since the touch check below returns early in frames without a press.
  HandleDesktopKeys();
  // A fresh press, so one touch skips one stage however long the finger stays down.
  if (!Input::GetMouseButtonDown(0)) return;
  // Exactly one flag must be set for a touch to act; between stages, with both clear, it is
  // ignored.
  if (isTouchActivate && !isSecondTouchActive) SkipScore();
  else if (!isTouchActivate && isSecondTouchActive) SkipCash();
}

void ResultPanelHandler::SkipScore() {
  // The flags change hands before the cash stage starts, so the next press goes to SkipCash.
  isTouchActivate = false;
  isSecondTouchActive = true;
  // The count has to stop before the total is written: another loop would overwrite the text, and
  // its completion would start the cash stage again.
  Tweens::Kill(ScoreText->gameObject());
  // The count pulses the number up from nothing; cut short, it would stay as small as it was.
  ScoreText->transform().SetLocalScale({1, 1, 1});
  ScoreText->SetText(std::to_string(tempScore));
  TempVal = 0;
  AppearCash();
  Debug::Log("Touch 1");
}

void ResultPanelHandler::SkipCash() {
  isSecondTouchActive = false;
  // Whatever of the cash stage is still to come (its label's scale-in, its count) is cancelled.
  ++cashGeneration_;
  // The skip can arrive during the label's scale-in or during the count, so both objects are
  // stopped and put at full size.
  Tweens::Kill(Cash.Get());
  Cash->transform().SetLocalScale({1, 1, 1});
  Tweens::Kill(CashText->gameObject());
  CashText->transform().SetLocalScale({1, 1, 1});
  // The number is normally switched on after the label's scale-in, which may not have finished.
  CashText->gameObject()->SetActive(true);
  CashText->SetText(std::to_string(tempCash));
  TempVal = 0;
  isTouchActivate = false;
  AppearBtns();
  Debug::Log("Touch 2");
}

void ResultPanelHandler::ResetPositions() {
  for (GameObject* element : {Score.Get(), Cash.Get(), ScoreText->gameObject(), CashText->gameObject(),
                              StatsPannel.Get()})
    Tweens::Scale(element, 0, 0.001f);
  // With both flags clear, touches do nothing until a new count-up arms them. The totals go too,
  // so new ones must be set after a reset, not before.
  isTouchActivate = false;
  isSecondTouchActive = false;
  tempScore = 0;
  tempCash = 0;
}

TweenHandle ResultPanelHandler::FillButton(const Ref<GameObject>& button, float seconds, std::function<void()> next) {
  return Tweens::FillAmount(button->GetComponent<Image>(), 1, seconds).OnComplete(std::move(next));
}

void ResultPanelHandler::RequestInterstitial() {
  // Without a MonetizationManager the request is dropped and the panel carries on.
  if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialMediation();
}

void ResultPanelHandler::HandleDesktopKeys() {
  if (!shown_) return;
  GameObject* pressed = nullptr;
  // Escape wins when both keys go down in the same frame.
  if (Input::GetKeyDown(Key::Escape)) pressed = MainMenuBtn.Get();
  else if (Input::GetKeyDown(Key::Enter)) pressed = EnterButton();
  if (!pressed) return;
  // The key does what a click on the button does, so it follows the same bindings and rules.
  if (Button* button = pressed->GetComponent<Button>(); button && button->IsInteractable()) button->Click();
}

}  // namespace tiptoe
