/*
 * Turns options and settings into a checked plan, then starts the game from it. PlanBoot settles
 * the directories and the first scene and stops at the first problem. MakeEngineSetup must run
 * before Boot, because the engine is constructed from its result; Boot then installs content and
 * services and asks for the scene. RunHeadless steps an engine that has been booted, while
 * ValidateContent needs only the content directory and makes an engine of its own.
 */
#include "app/boot.h"

#include <algorithm>
#include <cstdio>

#include "core/game_content.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/level_content_check.h"
#include "platform/audio/clip_library.h"
#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/scenefile/scene_file.h"
#include "platform/settings/settings_loader.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/prefs.h"
#include "services/service_setup.h"

namespace tiptoe {

namespace {

// The names of the scene files under contentDir/scenes, sorted: "GamePlay, MainMenu, …".
std::string SceneNamesIn(const std::filesystem::path& contentDir) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path scenes = contentDir / "scenes";
  // The error_code overloads keep a missing folder from throwing: the loop just ends, and with no
  // names the text is "none". Subfolders stay in the name, so scenes/night/yard.json is listed as
  // night/yard.
  for (auto it = std::filesystem::recursive_directory_iterator(scenes, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->path().extension() == ".json")
      names.push_back(it->path().lexically_relative(scenes).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

// Returns the problem as one line, or an empty string when there is none. A path that does not
// exist yet passes.
std::string CheckDataDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  const auto status = std::filesystem::status(dir, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return "the data directory '" + dir.string() +
           "' exists but is not a directory; give --data-dir (or the data_dir setting) a directory, or a path "
           "that does not exist yet";
  return {};
}

std::string CheckFirstScene(const std::filesystem::path& contentDir, const std::string& scene) {
  std::error_code error;
  // The name test comes first, so a name it rejects is never joined into a path; such a name gets
  // the same message as a missing scene.
  if (IsSafeContentName(scene) && std::filesystem::is_regular_file(contentDir / "scenes" / (scene + ".json"), error))
    return {};
  return "there is no scene '" + CutForMessage(scene, 60) + "' in " + (contentDir / "scenes").string() +
         " (the scenes are: " + SceneNamesIn(contentDir) + ")";
}

}  // namespace

Result<BootPlan> PlanBoot(const BootOptions& options) {
  Result<Settings> loaded = LoadSettings(options.settingsFile);
  if (!loaded.ok()) return Result<BootPlan>::Fail(loaded.error());
  const Settings& settings = *loaded;
  if (std::string bad = CheckServiceSettings(settings); !bad.empty()) return Result<BootPlan>::Fail(bad);

  // The first non-empty value wins: the option, then the setting, then the default directory. The
  // content directory has no option, so it starts from its setting and falls back to the built-in
  // path.
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) dataDir = settings.GetString("data_dir");
  if (dataDir.empty()) dataDir = DefaultDataDirectory();
  std::filesystem::path contentDir = settings.GetString("content_dir");
  if (contentDir.empty()) contentDir = TIPTOE_CONTENT_DIR;
  std::string firstScene = options.firstScene.empty() ? settings.GetString("first_scene") : options.firstScene;
  if (std::string bad = CheckDataDirectory(dataDir); !bad.empty()) return Result<BootPlan>::Fail(bad);
  // With the check off, firstScene goes into the plan as given, even if no such scene exists.
  if (options.checkFirstScene) {
    if (std::string bad = CheckFirstScene(contentDir, firstScene); !bad.empty()) return Result<BootPlan>::Fail(bad);
  }
  return BootPlan{settings, dataDir, contentDir, firstScene};
}

namespace {




// The game manager the main menu would bring, with the level already chosen, so a start straight
// into the gameplay scene plays that level. A menu scene's own game manager then stands down.
void SelectFirstLevel(int level) {
  GameObject* holder = GameObject::Create("GameManager");
  auto* manager = holder->AddComponent<GameManager>();
  manager->GData = GameDataAssets::Find("GameData");
  manager->SelectedLevel = level;
  Debug::Log("Starting on level " + std::to_string(level));
}

}  // namespace

EngineSetup MakeEngineSetup(const BootPlan& plan) {
  EngineSetup setup;
  setup.contentDirectory = plan.contentDir;
  setup.preferences = OpenPrefsFile(plan.dataDir / kPrefsFileName);
  setup.physics.raycastsHitTriggers = plan.settings.GetBool("physics.raycasts_hit_triggers");
  setup.navigation.agentRadius = plan.settings.GetFloat("navigation.agent_radius");
  setup.navigation.agentHeight = plan.settings.GetFloat("navigation.agent_height");
  setup.navigation.agentClimb = plan.settings.GetFloat("navigation.agent_climb");
  setup.navigation.agentMaxSlope = plan.settings.GetFloat("navigation.agent_max_slope");
  // The cache sits beside the preferences in the data directory, so another --data-dir means
  // another cache.
  setup.navMeshCache = plan.dataDir / "navmesh-cache";
  return setup;
}

void Boot(Engine& engine, const BootPlan& plan) {
  InstallGameContent(engine, plan.contentDir);
  InstallServices(plan.settings, plan.dataDir);
  Debug::Log("Tiptoe starts in '" + plan.firstScene + "' with data in " + plan.dataDir.string());
  // A first_level of zero or less creates no game manager here. The choice has to be made before
  // LoadScene below, so that the level is already selected when the scene is asked for.
  if (const std::int64_t level = plan.settings.GetInt("first_level"); level > 0) SelectFirstLevel(static_cast<int>(level));
  engine.scenes().LoadScene(plan.firstScene);
}

int RunHeadless(Engine& engine, int frames) {
  // The step is fixed and does not follow the clock: 300 frames are 5 s of game time however long
  // they take to compute.
  engine.RunFrames(frames, 1.0 / 60.0);
  Debug::Log("Headless run ended after " + std::to_string(engine.time().frameCount) + " frames (" +
             std::to_string(engine.time().unscaledTime) + " s of game time)");
  Prefs::Save();
  return 0;
}

int ValidateContent(const std::filesystem::path& contentDir, const std::vector<std::string>& files) {
  // Assets that scenes name (data assets, clips) are looked up the way a running game does.
  Engine engine;
  engine.SetContentDirectory(contentDir);
  LogCapture quiet;  // the clip library logs what it rejects; here it is reported below instead
  // The clip library is checked on every call, even when only certain files are named.
  ValidationReport report = ClipLibraryReport(LoadClipLibrary(contentDir / "sounds" / "clips.json"));
  report.Add(ValidateFiles(contentDir, {files.begin(), files.end()}));
  // The levels as a whole, once every file reads well on its own (and the whole content is asked for).
  if (report.ok() && files.empty()) report.Add(CheckLevelContent(contentDir));
  for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (report.ok()) std::printf("validate: content in %s is valid\n", contentDir.string().c_str());
  // Problems go to stderr and the success line to stdout; the exit code is 1 if even one problem
  // was found.
  return report.ok() ? 0 : 1;
}

}  // namespace tiptoe
