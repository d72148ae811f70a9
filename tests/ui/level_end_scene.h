#pragma once
// The HUD scene with the run's backend and ad managers over recording fakes: the backend is logged
// in and records each statistic and user-data write; the second ad service is ready for whatever
// placements a test marks ready, and keeps a show's result until the test finishes it. The scene
// names the result panels lead to are known, so a scene change can be read back.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/frame/scene_manager.h"
#include "platform/services/services.h"
#include "services/backend_manager.h"
#include "services/monetization_manager.h"
#include "ui/hud_scene.h"
#include "ui/service_fakes.h"

namespace tiptoe::ui_test {

struct LevelEndScene {
  // Declared first, so the managers are gone before the services they hold are restored.
  ScopedServices services;
  std::vector<std::pair<std::string, std::int64_t>> statistics;
  int userDataWrites = 0;
  ScriptedVideoAds::Shared ads;
  HudScene s;
  BackendManager* backend = nullptr;
  MonetizationManager* monetization = nullptr;

  explicit LevelEndScene(int selected = 3) : s(Install(*this, selected)) {
    for (const char* name : {"GamePlay", "MainMenu", "LevelSelection"}) s.engine.scenes().Register(name, [] {});
    GameObject* online = HudScene::Make("Online");
    backend = online->AddComponent<BackendManager>();
    backend->Gdata = &s.data;
    backend->IsLogin = true;
    monetization = online->AddComponent<MonetizationManager>();
  }

  // The fakes go in before the scene's managers are made.
  static int Install(LevelEndScene& scene, int selected) {
    Services::InstallBackend(std::make_unique<RecordingBackend>(scene.statistics, scene.userDataWrites));
    Services::InstallSecondAdService(std::make_unique<ScriptedVideoAds>(scene.ads));
    return selected;
  }

  int Interstitials() const { return static_cast<int>(std::count(ads.shown.begin(), ads.shown.end(), "")); }
  std::vector<std::int64_t> ScoreStatistics() const {
    std::vector<std::int64_t> values;
    for (const auto& [name, value] : statistics)
      if (name == "TotalScore") values.push_back(value);
    return values;
  }
  const std::string& ActiveScene() { return s.engine.scenes().ActiveSceneName(); }
};

}  // namespace tiptoe::ui_test
