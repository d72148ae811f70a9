#include "app/boot.h"

#include <cstdio>

#include "platform/log/debug_log.h"
#include "platform/settings/settings_loader.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/prefs.h"

namespace tiptoe {

std::variant<BootPlan, std::string> PlanBoot(const BootOptions& options) {
  SettingsLoadResult loaded = LoadSettings(options.settingsFile);
  if (!loaded.Ok()) return loaded.error;
  const Settings& settings = *loaded.settings;

  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) dataDir = settings.GetString("data_dir");
  if (dataDir.empty()) dataDir = DefaultDataDirectory();
  std::filesystem::path contentDir = settings.GetString("content_dir");
  if (contentDir.empty()) contentDir = TIPTOE_CONTENT_DIR;
  std::string firstScene = options.firstScene.empty() ? settings.GetString("first_scene") : options.firstScene;
  return BootPlan{settings, dataDir, contentDir, firstScene};
}

void Boot(Engine& engine, const BootPlan& plan) {
  auto store = std::make_unique<KeyValueStore>(plan.dataDir / kPrefsFileName);
  store->Load();
  Prefs::Install(std::move(store));
  Debug::Log("Tiptoe starts in '" + plan.firstScene + "' with data in " + plan.dataDir.string());
  engine.scenes().LoadScene(plan.firstScene);
}

int RunHeadless(Engine& engine, int frames) {
  engine.RunFrames(frames, 1.0 / 60.0);
  Debug::Log("Headless run ended after " + std::to_string(engine.time().frameCount) + " frames (" +
             std::to_string(engine.time().unscaledTime) + " s of game time)");
  Prefs::Save();
  return 0;
}

int ValidateContent(const std::filesystem::path& contentDir, const std::vector<std::string>& files) {
  (void)contentDir;
  (void)files;
  std::fprintf(stderr, "validate: the scene file checker is not part of this build yet\n");
  return 2;
}

}  // namespace tiptoe
