#pragma once
// Start-up shared by every way of running the game: settings, the data and content directories,
// the persistent store, and the runtime services that read settings.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/frame/engine.h"
#include "platform/log/result.h"
#include "platform/settings/settings.h"

namespace tiptoe {

struct BootOptions {
  std::optional<std::filesystem::path> settingsFile;  // --settings
  std::string dataDir;                                // --data-dir, over the data_dir setting
  std::string firstScene;                             // --scene, over the first_scene setting
  bool checkFirstScene = true;                        // off where no scene is loaded (validate)
};

struct BootPlan {
  Settings settings;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::string firstScene;
};

// Reads the settings and settles the directories. Returns the plan, or one line saying what is
// wrong: a bad settings file or value, a data directory that is a file, a first scene that does
// not exist (the line lists those that do).
Result<BootPlan> PlanBoot(const BootOptions& options);

// What the run's engine is made with: the content directory, the store in the data directory,
// the physics and navigation settings and the navigation mesh cache.
EngineSetup MakeEngineSetup(const BootPlan& plan);

// Hands settings to the runtime services of `engine` (made with MakeEngineSetup(plan)), then asks
// for the first scene.
void Boot(Engine& engine, const BootPlan& plan);

// Runs `frames` frames of 1/60 s as fast as they go. Returns the process exit code.
int RunHeadless(Engine& engine, int frames);

// Checks the named scene and template files, or all of them. Prints each error; returns the exit code.
int ValidateContent(const std::filesystem::path& contentDir, const std::vector<std::string>& files);

}  // namespace tiptoe
