// tiptoe: the game. Headless (--headless) it runs the main loop without a window, for tests, bots
// and machines without a display; `tiptoe validate` checks the content files.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "app/boot.h"
#include "core/game_types.h"
#include "desktop/input/input_tap.h"
#include "desktop/window/desktop_app.h"
#include "platform/application/display_preferences.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "testing/game_run.h"
#include "testing/run_recorder.h"
#include "testing/state_hash.h"
#include "testing/tool_commands.h"

namespace {

// Numbers within lo…hi; unlike CLI11's own range check it also refuses NaN.
CLI::Validator FiniteIn(double lo, double hi) {
  const std::string range = tiptoe::ReadableNumber(lo) + "…" + tiptoe::ReadableNumber(hi);
  // CLI11 takes an empty string from the check as acceptance and other text as the error. The
  // lambda captures by value because the option keeps it after this function has returned.
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        double value = 0;
        // NaN is neither below lo nor above hi, so the comparisons alone would let it through;
        // isfinite catches it.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < lo || value > hi)
          return "expects a number in " + range + ", got '" + tiptoe::CutForMessage(text, 40) + "'";
        return {};
      },
      "NUMBER in " + range);
}

// What the window feeds, written down for --record.
class RecordingTap : public tiptoe::InputTap {
 public:
  explicit RecordingTap(tiptoe::RunRecorder& recorder) : recorder_(recorder) {}
  void Pointer(tiptoe::Vector2 position, bool held) override { recorder_.Pointer(position, held); }
  void MouseButton(int button, bool held) override { recorder_.MouseButton(button, held); }
  void KeyState(tiptoe::Key key, bool held) override { recorder_.KeyState(key, held); }
  void Text(std::string_view utf8) override { recorder_.Text(utf8); }
  // Touch has no place in a recording yet: a run played by touch does not replay.
  void Touches(std::span<const tiptoe::TouchPoint>) override {}
  void Move(tiptoe::Vector2 axis) override { recorder_.Move(axis); }
  void Look(tiptoe::Vector2 delta) override { recorder_.Look(delta); }
  void Screen(int width, int height) override { recorder_.Screen(width, height); }

 private:
  // Not owned. In main the recorder is declared before the tap, so it is destroyed after it.
  tiptoe::RunRecorder& recorder_;
};

// A run started as its replay will start: from the set-up of this start, fed only through input.
std::unique_ptr<tiptoe::GameRun> StartRecordedRun(const tiptoe::BootPlan& plan) {
  // On failure the reason is printed here and the caller gets nullptr, so callers only have to
  // choose an exit code.
  auto started = tiptoe::GameRun::Start(tiptoe::SetUpOfStart(plan), plan.dataDir, true);
  if (!started) {
    std::fprintf(stderr, "tiptoe: %s\n", started.error().c_str());
    return nullptr;
  }
  return std::move(*started);
}

// Writes the recording and says where, with what a replay of it must end on.
int SaveRecordedRun(const tiptoe::RunRecorder& recorder, tiptoe::GameRun& run, const std::string& file, int code) {
  using namespace tiptoe;
  // Call this after the last frame and while the run is still alive: the scene name and the state
  // hash are read now, as the end state a replay is compared with.
  const Recording recording = recorder.recording();
  if (Status saved = SaveRecording(recording, file); !saved) {
    std::fprintf(stderr, "tiptoe: %s\n", saved.error().c_str());
    // A recording that cannot be written overrides the run's own exit code; otherwise that code is
    // passed through.
    return 1;
  }
  std::printf("tiptoe: the run is recorded in %s: %llu frames, scene %s, state hash %s\n", file.c_str(),
              static_cast<unsigned long long>(recording.frames), run.sceneName().c_str(), HashText(HashGameState()).c_str());
  return code;
}

}  // namespace

// Parses the command line, makes the plan, then takes the first mode that applies: listing
// settings, validating, a tool command, a headless run, the window. A refused command line, plan
// or window size exits with 2, as does a recorded run that cannot start; a missing display or an
// unsaved recording exits with 1.
int main(int argc, char** argv) {
  using namespace tiptoe;
  // Comes before every path below that could load a scene or check content.
  RegisterGameTypes();
  CLI::App cli{"Tiptoe: sneak through the house, steal the marked items, don't get caught."};
  cli.set_version_flag("--version", "tiptoe 0.1");

  BootOptions boot;
  bool headless = false;
  double seconds = 5.0;
  // Zero means the option was not given; it cannot be typed, because the accepted range starts at
  // 1.
  int frames = 0;
  bool listSettings = false;
  std::string settingsFile;
  cli.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s step, printing the log");
  // A day of game time at most: the frame count must fit an int.
  cli.add_option("--seconds", seconds, "Length of a headless run in seconds of game time")->check(FiniteIn(1.0 / 60, 86400));
  // The upper limit matches that of --seconds: 86400 s at 60 frames a second is 5184000 frames.
  cli.add_option("--frames", frames, "Length of a headless run in frames (wins over --seconds); in the window, of a screenshot or a run")
      ->check(CLI::Range(1, 5184000));
  cli.add_option("--scene", boot.firstScene, "The first scene (default: the first_scene setting)");
  cli.add_option("--data-dir", boot.dataDir, "Where preferences and caches are kept");
  cli.add_option("--settings", settingsFile, "A JSON settings file over the embedded defaults");
  cli.add_flag("--list-settings", listSettings, "Print every setting, its value and where it came from");

  DesktopOptions window;
  std::string size, screenshot, record;
  bool noVsync = false;
  cli.add_flag("--fullscreen", window.fullscreen, "Play fullscreen");
  cli.add_option("--size", size, "Window size as WxH (default 1280x720)");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
  cli.add_option("--screenshot", screenshot, "Draw --frames frames (default 60), save the last as a PNG and exit");
  cli.add_option("--mouse-sensitivity", window.mouseSensitivity, "Mouse look speed (default: the mouse_sensitivity setting)")
      ->check(FiniteIn(0.01, 100));
  cli.add_option("--record", record,
                 "Write the run (its set-up and every input) as a recording for --headless --replay");
  cli.add_option("--max-fps", window.maxFps, "Frames a second at most (default: the display's rate, 60 if unknown; 0: uncapped)")
      ->check(CLI::Range(0, 1000));

  std::vector<std::string> validateFiles;
  CLI::App* validate = cli.add_subcommand("validate", "Check scene and template files (all of content/ by default)");
  validate->add_option("files", validateFiles, "Files to check");

  ToolCommands tools;
  AddToolCommands(cli, tools);

  // CLI11 derives the help and version exceptions from ParseError, so they must be caught first;
  // otherwise --help would be reported as an error and exit with 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, like every other refusal at start-up.
    std::fprintf(stderr, "tiptoe: %s (see --help)\n", e.what());
    return 2;
  }
  // Left unset when the option is absent, so PlanBoot can tell "no file" from a file name.
  if (!settingsFile.empty()) boot.settingsFile = settingsFile;
  // A wrong first scene must not stop someone from listing the settings or checking the content,
  // as neither loads it.
  boot.checkFirstScene = !*validate && !listSettings;

  auto planned = PlanBoot(boot);
  if (!planned) {
    std::fprintf(stderr, "tiptoe: %s\n", planned.error().c_str());
    return 2;
  }
  BootPlan& plan = *planned;
  if (listSettings) {
    std::fputs(plan.settings.Describe().c_str(), stdout);
    return 0;
  }
  if (*validate) return ValidateContent(plan.contentDir, validateFiles);
  // An empty result means no tool command was asked for, and start-up goes on. The data directory
  // passed here is the --data-dir text as typed, empty if absent, not the one settled in the plan.
  if (auto code = RunToolCommands(cli, tools, headless, boot.dataDir)) return *code;

  if (headless) {
    // Adding 0.5 rounds to the nearest frame: 2.51 s gives 150.6, then 151.1, cut to 151. The
    // shortest accepted length, 1/60 s, still gives one frame.
    const int length = frames > 0 ? frames : static_cast<int>(seconds * 60.0 + 0.5);
    if (!record.empty()) {
      std::unique_ptr<GameRun> run = StartRecordedRun(plan);
      if (!run) return 2;
      // The recorder is attached before the first Frame call, so the recording covers the run from
      // its start.
      RunRecorder recorder(run->engine(), run->recording().setup);
      while (run->frame() < static_cast<std::uint64_t>(length)) run->Frame();
      // This path does not go through RunHeadless, so it has to save the preferences itself.
      Prefs::Save();
      return SaveRecordedRun(recorder, *run, record, 0);
    }
    Engine engine(MakeEngineSetup(plan));
    Boot(engine, plan);
    return RunHeadless(engine, length);
  }

  // Asked before an engine is built, so a machine without a display is turned away early with a
  // hint.
  if (Status display = DesktopDisplayAvailable(); !display) {
    std::fprintf(stderr, "tiptoe: %s; run `tiptoe --headless` to play without a window.\n", display.error().c_str());
    return 1;
  }
  if (!size.empty()) {
    auto parsed = ParseWindowSize(size);
    if (!parsed) {
      std::fprintf(stderr, "tiptoe: --size expects WxH such as 1600x900, not '%s'\n", size.c_str());
      return 2;
    }
    std::tie(window.width, window.height) = *parsed;
  }
  window.vsync = !noVsync;
  window.screenshotFile = screenshot;
  // One number sets both lengths; without --frames the defaults in DesktopOptions stand.
  if (frames > 0) window.screenshotFrames = window.frames = frames;
  window.dataDirectory = plan.dataDir;
  // This is the middle rank for mouse speed: it gives way to the player's stored choice further
  // down, while a typed option beats both.
  if (cli.count("--mouse-sensitivity") == 0) window.mouseSensitivity = plan.settings.GetFloat("mouse_sensitivity");
  // A recorded run starts as its replay will, and is fed only what the window gives it.
  std::unique_ptr<GameRun> recorded;
  // Exactly one of these two pointers is filled. Both are declared outside the branches so that
  // the engine lives until main returns.
  std::unique_ptr<Engine> plain;
  if (!record.empty()) {
    recorded = StartRecordedRun(plan);
    if (!recorded) return 2;
  } else {
    plain = std::make_unique<Engine>(MakeEngineSetup(plan));
    Boot(*plain, plan);
  }
  Engine& engine = recorded ? recorded->engine() : *plain;
  // Declared after the run they depend on, so they are destroyed before it. They stay empty when
  // nothing is recorded.
  std::optional<RunRecorder> recorder;
  std::optional<RecordingTap> tap;
  if (recorded) {
    recorder.emplace(engine, recorded->recording().setup);
    tap.emplace(*recorder);
    // The window gets a plain pointer; the tap lives in main and so outlasts RunDesktop.
    window.inputTap = &*tap;
  }
  // What the player chose in the settings panel, unless the command line says otherwise.
  const DisplayPreferences chosen = DisplayPreferences::Read({window.mouseSensitivity, false, window.fullscreen, window.vsync});
  // The count tells a typed option from a default. With --fullscreen typed, a stored choice of
  // windowed play is ignored; without it, the stored choice applies.
  if (cli.count("--fullscreen") == 0) window.fullscreen = chosen.fullscreen;
  if (cli.count("--no-vsync") == 0) window.vsync = chosen.vsync;
  if (cli.count("--mouse-sensitivity") == 0) window.mouseSensitivity = chosen.mouseSensitivity;
  const int code = RunDesktop(engine, window);
  return recorder ? SaveRecordedRun(*recorder, *recorded, record, code) : code;
}
