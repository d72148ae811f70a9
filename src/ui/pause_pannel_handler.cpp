/*
 * Opens and closes the pause panel as chains of scale tweens, each started by the completion of
 * the one before. The time scale changes only at the end of a chain, so opening stops the game
 * after 3 * 0.25 = 0.75 seconds and closing restarts it after four steps, one second.
 */
#include "ui/pause_pannel_handler.h"

#include "level/gameplay_handler.h"
#include "platform/frame/time.h"
#include "platform/tween/tweens.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

constexpr float kButtonSeconds = 0.25f;

// One button of the chain: OutBounce, real time, so it runs while the game is paused.
TweenHandle ScaleButton(const Ref<GameObject>& button, float to) {
  return Tweens::Scale(button.Get(), to, kButtonSeconds).SetEase(Ease::OutBounce).SetUpdate(UpdateMode::Unscaled);
}

}  // namespace

void PausePannelHandler::Describe(TypeBuilder<PausePannelHandler>& type) {
  type.Field("Resume", &PausePannelHandler::Resume)
      .Field("Restart", &PausePannelHandler::Restart)
      .Field("MainMenu", &PausePannelHandler::MainMenu)
      .Operation("OnPausePannelOpen", &PausePannelHandler::OnPausePannelOpen)
      .Operation("OnPausePannelClose", &PausePannelHandler::OnPausePannelClose);
}

void PausePannelHandler::OnPausePannelOpen() {
  ScaleButton(Resume, 1).OnComplete([this] {
    ScaleButton(MainMenu, 1).OnComplete([this] {
      ScaleButton(Restart, 1).OnComplete([] { Time::SetTimeScale(0); });
    });
  });
}

void PausePannelHandler::OnPausePannelClose() {
  // The time scale is normally 0 here, so these steps depend on ScaleButton's unscaled mode;
  // scaled tweens would not advance and the game would stay paused.
  ScaleButton(Restart, 0).OnComplete([this] {
    ScaleButton(MainMenu, 0).OnComplete([this] {
      ScaleButton(Resume, 0).OnComplete([] {
        GameObject* panel = UIManager::Instance->PausePannel.Get();
        ScaleButton(panel, 0).OnComplete([panel] {
          panel->SetActive(false);
          // This tween is not given the unscaled mode; it gets its running time from the time
          // scale being restored right after it.
          Tweens::Scale(GamePlayHandler::SharedInstance->PadPanel.Get(), 1, kButtonSeconds);
          Time::SetTimeScale(1);
        });
      });
    });
  });
}

}  // namespace tiptoe
