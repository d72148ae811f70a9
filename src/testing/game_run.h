#pragma once
// One headless run of the whole game, started the way the executable starts it (settings, data
// directory, stored values, services, the first scene), stepped at a fixed 1/60 s, and driven
// only through input. Every input goes through here, so the run can be written down as a
// Recording and played back frame for frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/frame/engine.h"
#include "platform/input/key.h"
#include "platform/log/debug_log.h"
#include "testing/recording.h"

namespace tiptoe {

inline constexpr double kRunFrame = 1.0 / 60.0;

// A directory of its own under the system's temporary folder, removed with the object.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class GameRun {
 public:
  // Boots a fresh run in `dataDir`. A first scene other than the main menu is reached through
  // one menu frame, so the managers that outlive scenes exist as they do for a player. Returns
  // the run, or one line on a bad setting.
  static Result<std::unique_ptr<GameRun>> Start(const RunSetup& setup,
                                                                   const std::filesystem::path& dataDir,
                                                                   bool echoLog = false);
  ~GameRun();

  Engine& engine() { return *engine_; }
  std::uint64_t frame() const { return engine_->time().frameCount; }
  double gameTime() const { return engine_->time().time; }
  double realTime() const { return engine_->time().unscaledTime; }
  const std::string& sceneName() const { return engine_->scenes().ActiveSceneName(); }

  // One frame of 1/60 s. While playing a recording back, its events for this frame go in first.
  void Frame();

  // --- Input, recorded as it is fed.
  void Pointer(Vector2 position, bool held);
  void MouseButton(int button, bool held);
  void KeyState(Key key, bool held);
  void Text(std::string utf8);
  void Move(Vector2 axis);  // fed only when it changes
  void Look(Vector2 delta);
  // The game manager's SelectedLevel, as a level button sets it (recorded too).
  void SelectLevel(int level);
  Vector2 pointer() const { return pointer_; }

  // Plays `events` back from the current frame on (the run must have been set up as they were).
  void PlayBack(std::vector<InputEvent> events);
  bool PlayingBack() const { return next_ < playback_.size(); }

  const Recording& recording();
  LogCapture& log() { return *log_; }

 private:
  GameRun() = default;
  void Feed(const InputEvent& event);
  void Record(InputEvent event);

  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
  Recording recording_;
  std::vector<InputEvent> playback_;
  std::size_t next_ = 0;
  Vector2 pointer_{0, 0};
  Vector2 move_{0, 0};
};

}  // namespace tiptoe
