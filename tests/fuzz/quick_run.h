#pragma once
// What keeps a fuzzed run of the real game quick and inside its own data directory: the targets
// that play the game start it only on the menu or on a scene that does not exist (a level's scene
// takes about 0.4 s to read and bake, and the scene_loader target covers scene files), drop
// settings that reach outside the run (its directories, the backend) and use the offline backend
// (a fresh local database costs more than the whole run).

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/scene_names.h"
#include "platform/settings/settings_environment.h"

namespace tiptoe::fuzz {

inline bool ReachesOutsideTheRun(std::string_view settingKey) {
  return settingKey == "data_dir" || settingKey == "content_dir" || settingKey.starts_with("backend.");
}

// Every start of the game in this process gets the offline backend, as its environment would
// give it; the runs' own backend settings are dropped.
inline void UseQuickBackend() {
  static const bool set = setenv(EnvironmentVariableFor("backend.mode").c_str(), "offline", 1) == 0;
  (void)set;
}

// A shipped scene other than the menu.
inline bool IsSlowScene(const std::string& name) {
  if (name == SceneNames::MainMenu) return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::path(TIPTOE_CONTENT_DIR) / "scenes" / (name + ".json"),
                                          ignored);
}

}  // namespace tiptoe::fuzz
