#pragma once
// Writes down a run that something other than GameRun feeds (the desktop window), in the form a
// replay plays back: the input as it goes in, each event with the number of frames run before it.
// Start such a run with GameRun::Start on the set-up given here, step it at 1/60 s a frame, and
// `tiptoe --headless --replay FILE` plays it again to the same final state.

#include <cstdint>
#include <string_view>

#include "app/boot.h"
#include "platform/frame/engine.h"
#include "platform/input/key.h"
#include "testing/recording.h"

namespace tiptoe {

// The set-up that starts a replay as this start began: its first scene, the values stored in its
// data directory, and the settings given in a file or the environment. Left out: the directories
// (a replay keeps its own) and secret settings (a recording is a file to pass around).
RunSetup SetUpOfStart(const BootPlan& plan);

class RunRecorder {
 public:
  // Frames are counted on `engine`, which must outlive the recorder.
  RunRecorder(Engine& engine, RunSetup setup);

  void Pointer(Vector2 position, bool held);
  void MouseButton(int button, bool held);
  void KeyState(Key key, bool held);
  void Text(std::string_view utf8);
  void Move(Vector2 axis);             // written down when it changes: the axis stays as set
  void Look(Vector2 delta);            // written down when there is some: it lasts one frame
  void Screen(int width, int height);  // written down when it changes

  // The run so far: its set-up, its events and the frames it has run.
  Recording recording() const;

 private:
  void Add(InputEvent event);

  Engine& engine_;
  Recording recording_;
  Vector2 move_{0, 0};
  Vector2 screen_{0, 0};
};

}  // namespace tiptoe
