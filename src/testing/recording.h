#pragma once
// A run as a file: how it was set up (first scene, level, stored values, settings, seeds) and
// every input event with the frame it was fed before. Played back on the same build it gives the
// same run, frame for frame.
//
//   tiptoe-recording 1
//   scene MainMenu
//   seed tweens 5489
//   pref playerName "Sam"
//   at 12 key W down
//   at 0 screen 1280 720
//   at 40 pointer 640 360 down
//   frames 900

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/result.h"
#include "platform/math/types.h"

namespace tiptoe {

struct RunSetup {
  std::string scene = "MainMenu";
  int level = 0;  // the game manager's SelectedLevel before the first scene other than the menu; 0 leaves it
  std::vector<std::pair<std::string, std::string>> prefs;     // stored before the first frame
  std::vector<std::pair<std::string, std::string>> settings;  // over the defaults, as the environment would
  std::uint32_t tweenSeed = 5489;
};

struct InputEvent {
  enum class Kind { Pointer, MouseButton, Key, Text, Move, Look, Level, Screen };
  std::uint64_t frame = 0;  // fed after this many frames had run
  Kind kind = Kind::Pointer;
  // Pointer: position; Move: axis; Look: delta; Screen: the resolution in pixels (a window's
  // drawable size, which pointer positions are measured in)
  Vector2 value{0, 0};
  int code = 0;         // MouseButton: button; Key: key; Level: the level
  bool held = false;    // Pointer, MouseButton, Key
  std::string text;     // Text
  bool operator==(const InputEvent&) const = default;

  static InputEvent Of(Kind kind, Vector2 value = {0, 0}, int code = 0, bool held = false) {
    InputEvent e;
    e.kind = kind;
    e.value = value;
    e.code = code;
    e.held = held;
    return e;
  }
};

struct Recording {
  RunSetup setup;
  std::vector<InputEvent> events;  // in frame order
  std::uint64_t frames = 0;        // frames the run lasted
};

std::string WriteRecording(const Recording& recording);
// The recording in the text, or one line naming the line and what was wrong.
Result<Recording> ReadRecording(std::string_view text, std::string_view fileName);

Status SaveRecording(const Recording& recording, const std::filesystem::path& file);
Result<Recording> LoadRecording(const std::filesystem::path& file);

}  // namespace tiptoe
