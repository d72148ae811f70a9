/*
 * Runs the game from code: it boots an engine, feeds it input, steps it and keeps a recording that
 * can repeat the run. Start plans the boot, builds and boots the engine, stores the prefs and
 * takes one frame before it picks a level or scene. Live input goes through Record, which stamps
 * the event with the current frame, hands it to Feed and keeps it. In playback Frame passes stored
 * events to the same Feed, without recording them again.
 */
#include "testing/game_run.h"

#include <cstdlib>
#include <random>

#include "app/boot.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "platform/input/input_feed.h"
#include "platform/settings/settings_environment.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/screen.h"
#include "testing/script_tokens.h"

namespace tiptoe {
namespace {

// Settings reach the run the way a player's environment would give them, for the planning only.
class EnvironmentOverrides {
 public:
  explicit EnvironmentOverrides(const std::vector<std::pair<std::string, std::string>>& settings) {
    for (const auto& [key, value] : settings) {
      std::string name = EnvironmentVariableFor(key);
      const char* old = std::getenv(name.c_str());
      // The old value is copied before setenv, which may invalidate the pointer from getenv. An
      // empty optional marks a variable that was not set, as opposed to one set to empty text.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~EnvironmentOverrides() {
    // Undone backwards for a key listed twice: its second entry saved the first override, its
    // first entry saved the real value, and that one must be put back last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void StorePref(const std::string& key, const std::string& value) {
  if (auto number = ParseInteger(value)) Prefs::SetInt(key, static_cast<int>(*number));
  else Prefs::SetString(key, value);
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
  std::random_device entropy;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("tiptoe-run-" + std::to_string(entropy()));
    std::error_code error;
    if (std::filesystem::create_directory(path_, error)) break;
  }
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Result<std::unique_ptr<GameRun>> GameRun::Start(const RunSetup& setup, const std::filesystem::path& dataDir, bool echoLog) {
  BootOptions options;
  options.dataDir = dataDir.string();
  options.firstScene = SceneNames::MainMenu;
  // The overrides live only inside this lambda, so the environment is restored before the engine
  // is built.
  Result<BootPlan> planned = [&] {
    EnvironmentOverrides overrides(setup.settings);
    return PlanBoot(options);
  }();
  if (!planned) return Result<std::unique_ptr<GameRun>>::Fail(planned.error());

  std::unique_ptr<GameRun> run(new GameRun());
  run->log_ = std::make_unique<LogCapture>(!echoLog);
  run->engine_ = std::make_unique<Engine>(MakeEngineSetup(*planned));
  run->recording_.setup = setup;
  run->engine_->System<TweenSystem>().SetSeed(setup.tweenSeed);
  Boot(*run->engine_, *planned);
  for (const auto& [key, value] : setup.prefs) StorePref(key, value);

  // The menu's first frame brings the game manager; a level is chosen on it, as its buttons do.
  run->Frame();
  // Not recorded as an event, since the setup kept in the recording already carries the level.
  // Level 0 leaves the manager's own value alone.
  if (setup.level != 0 && GameManager::Instance) GameManager::Instance->SelectedLevel = setup.level;
  if (setup.scene != SceneNames::MainMenu) run->engine_->scenes().LoadScene(setup.scene);
  return run;
}

GameRun::~GameRun() {
  // The engine goes first, while the log capture still stands to take what its shutdown writes.
  engine_.reset();
  log_.reset();
}

// An event stamped 5 is fed when the count stands at 5, ahead of the next step, just as it was
// when recorded.
void GameRun::Frame() {
  while (next_ < playback_.size() && playback_[next_].frame <= frame()) Feed(playback_[next_++]);
  engine_->Step(kRunFrame);
  recording_.frames = frame();
}

void GameRun::Feed(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Pointer:
      pointer_ = e.value;
      InputFeed::SetPointer(e.value, e.held);
      break;
    case InputEvent::Kind::MouseButton: InputFeed::SetMouseButton(e.code, e.held); break;
    case InputEvent::Kind::Key: InputFeed::SetKey(static_cast<Key>(e.code), e.held); break;
    case InputEvent::Kind::Text: InputFeed::AddText(e.text); break;
    case InputEvent::Kind::Move:
      // Kept here rather than in Move, so a played back axis also counts when Move looks for a
      // change.
      move_ = e.value;
      InputFeed::SetMoveAxis(e.value);
      break;
    case InputEvent::Kind::Look: InputFeed::SetLookDelta(e.value); break;
    case InputEvent::Kind::Level:
      if (GameManager::Instance) GameManager::Instance->SelectedLevel = e.code;
      break;
    case InputEvent::Kind::Screen:
      Screen::SetResolution(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
      break;
  }
}

void GameRun::Record(InputEvent event) {
  event.frame = frame();
  Feed(event);
  recording_.events.push_back(std::move(event));
}

void GameRun::Pointer(Vector2 position, bool held) {
  Record(InputEvent::Of(InputEvent::Kind::Pointer, position, 0, held));
}
void GameRun::MouseButton(int button, bool held) {
  Record(InputEvent::Of(InputEvent::Kind::MouseButton, {0, 0}, button, held));
}
void GameRun::KeyState(Key key, bool held) {
  Record(InputEvent::Of(InputEvent::Kind::Key, {0, 0}, static_cast<int>(key), held));
}
void GameRun::Text(std::string utf8) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::Text);
  e.text = std::move(utf8);
  Record(std::move(e));
}
void GameRun::Move(Vector2 axis) {
  if (axis == move_) return;
  Record(InputEvent::Of(InputEvent::Kind::Move, axis));
}
void GameRun::Look(Vector2 delta) {
  if (delta == Vector2{0, 0}) return;
  Record(InputEvent::Of(InputEvent::Kind::Look, delta));
}
void GameRun::SelectLevel(int level) { Record(InputEvent::Of(InputEvent::Kind::Level, {0, 0}, level)); }

// Events must be in frame order, since Frame stops at the first one still ahead. Those stamped
// before the current frame all go in at the next Frame.
void GameRun::PlayBack(std::vector<InputEvent> events) {
  playback_ = std::move(events);
  next_ = 0;
}

const Recording& GameRun::recording() {
  recording_.frames = frame();
  return recording_;
}

}  // namespace tiptoe
