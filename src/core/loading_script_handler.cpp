#include "core/loading_script_handler.h"

#include <algorithm>

#include "platform/frame/scene_manager.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// A background load reports 0.9 when the scene is built and only the switch remains.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

void LoadingScriptHandler::Describe(TypeBuilder<LoadingScriptHandler>& type) {
  type.Field("LoadingSceneName", &LoadingScriptHandler::LoadingSceneName)
      .Field("sliderBar", &LoadingScriptHandler::sliderBar);
}

void LoadingScriptHandler::Start() { sliderBar->gameObject()->SetActive(false); }

void LoadingScriptHandler::Update() {
  // Runs in the same first frame as Start, so the bar is hidden and shown again before anything
  // is drawn.
  if (loadScene) return;
  loadScene = true;
  sliderBar->gameObject()->SetActive(true);
  StartSequence(LoadNewScene(LoadingSceneName));
}

Sequence LoadingScriptHandler::LoadNewScene(std::string sceneName) {
  auto operation = SceneManager::Get().LoadSceneAsync(sceneName);
  while (!operation->isDone) {
    sliderBar->SetFillAmount(std::clamp(operation->progress / kBuiltProgress, 0.0f, 1.0f));
    co_await NextFrame();
  }
}

}  // namespace tiptoe
