// A recording is text that reads back as the same run: set-up, seeds and every event with exact
// values; a damaged file names its line.

#include <gtest/gtest.h>

#include "platform/input/key.h"
#include "testing/recording.h"

namespace tiptoe {
namespace {

// Writes a run holding one event of each kind used here and reads it back. The comparisons are
// exact, floats included, so the written text must carry enough digits to give the same float
// again.
TEST(Recording, EveryKindOfEventAndTheSetUpReadBackExactly) {
  Recording r;
  r.setup.scene = "LevelSelection";
  r.setup.level = 4;
  r.setup.tweenSeed = 77;
  // The quotes inside these values test the escaping: written bare, they would end the quoted text
  // early.
  r.setup.prefs = {{"playerName", "Sam \"S\""}, {"GameData", "{\"LevelCompleted\":3}"}};
  r.setup.settings = {{"navigation.agent_radius", "0.4"}};
  // Sets just the frame and kind. The other fields keep their defaults, which the event comparison
  // at the end relies on.
  auto event = [](std::uint64_t frame, InputEvent::Kind kind) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    return e;
  };
  InputEvent pointer = event(3, InputEvent::Kind::Pointer);
  pointer.value = {960.25f, 0.1f};
  pointer.held = true;
  InputEvent key = event(3, InputEvent::Kind::Key);
  key.code = static_cast<int>(Key::Escape);
  key.held = true;
  InputEvent text = event(5, InputEvent::Kind::Text);
  text.text = "Bob \"B\"";
  InputEvent move = event(9, InputEvent::Kind::Move);
  move.value = {-0.70710677f, 0.70710677f};
  InputEvent look = event(9, InputEvent::Kind::Look);
  // One third has no exact binary or short decimal form, so a writer that rounds to a few digits
  // fails here.
  look.value = {1.0f / 3.0f, -12.5f};
  InputEvent button = event(10, InputEvent::Kind::MouseButton);
  button.code = 1;
  InputEvent level = event(11, InputEvent::Kind::Level);
  level.code = 7;
  InputEvent screen = event(12, InputEvent::Kind::Screen);
  screen.value = {1280, 720};
  // Frames run 3, 3, 5, 9, 9, 10, 11, 12. Equal frames are allowed and keep their order; going
  // back is an error, as the damaged-file cases show.
  r.events = {pointer, key, text, move, look, button, level, screen};
  r.frames = 400;

  auto read = ReadRecording(WriteRecording(r), "r.rec");
  ASSERT_TRUE(read.ok()) << read.error();
  const Recording& back = *read;
  EXPECT_EQ(back.setup.scene, r.setup.scene);
  EXPECT_EQ(back.setup.level, 4);
  EXPECT_EQ(back.setup.tweenSeed, 77u);
  EXPECT_EQ(back.setup.prefs, r.setup.prefs);
  EXPECT_EQ(back.setup.settings, r.setup.settings);
  EXPECT_EQ(back.events, r.events);
  EXPECT_EQ(back.frames, 400u);
}

TEST(Recording, ADamagedFileNamesTheLineAndWhatWasExpected) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"a recording\n", "r.rec:1: expected 'tiptoe-recording 1', found 'a recording'"},
      {"tiptoe-recording 1\nat 5 key Q sideways\n", "r.rec:2: expected down or up, found 'sideways'"},
      {"tiptoe-recording 1\nat 5 key Hyper down\n", "r.rec:2: expected a key name, found 'Hyper'"},
      {"tiptoe-recording 1\nat 9 look 1 1\nat 8 look 1 1\n", "r.rec:3: expected frames in order, found '8'"},
      {"tiptoe-recording 1\nat x look 1 1\n", "r.rec:2: expected a whole number, found 'x'"},
      {"tiptoe-recording 1\nat 0 screen 1280 0\n", "r.rec:2: expected a whole number in 1…16384, found '0'"},
      {"tiptoe-recording 1\nteleport 1 2\n", "r.rec:2: expected scene, level, seed, setting, pref, at or frames, found 'teleport'"},
  };
  for (const auto& c : cases) {
    auto read = ReadRecording(c.text, "r.rec");
    // Stops here if the text was accepted, because error() is meaningful only for a failed read.
    ASSERT_TRUE(!read.ok()) << c.text;
    EXPECT_EQ(read.error(), c.message);
  }
}

}  // namespace
}  // namespace tiptoe
