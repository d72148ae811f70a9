/*
 * Turns a Recording into lines of text and back, and carries that text to and from disk.
 * WriteRecording puts out the header, the setup, one line for each event through EventLine, and
 * the frame count. ReadRecording splits each later line into words, picks a branch by the first
 * one and hands `at` lines to ReadEvent, with a LineReader checking the words and keeping the
 * error text. The two directions mirror each other, so a new event kind or setup field needs its
 * branch in both.
 */
#include "testing/recording.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/input/key.h"
#include "testing/key_names.h"
#include "testing/script_tokens.h"

namespace tiptoe {
namespace {

// Compared with the whole first line, so even a trailing space or carriage return there makes the
// file unreadable.
constexpr const char* kHeader = "tiptoe-recording 1";

// Enough digits that a float reads back as the same float.
std::string Exact(float value) {
  char buffer[32];
  // The longest results look like -1.17549435e-38, 15 characters, well within the buffer.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

std::string UpDown(bool held) { return held ? "down" : "up"; }

// A pointer event on frame 40 at {640, 360}, held, becomes `at 40 pointer 640 360 down`. The word
// order here is what ReadEvent indexes by position.
std::string EventLine(const InputEvent& e) {
  std::string line = "at " + std::to_string(e.frame) + " ";
  switch (e.kind) {
    case InputEvent::Kind::Pointer:
      return line + "pointer " + Exact(e.value.x) + " " + Exact(e.value.y) + " " + UpDown(e.held);
    case InputEvent::Kind::MouseButton: return line + "button " + std::to_string(e.code) + " " + UpDown(e.held);
    case InputEvent::Kind::Key: return line + "key " + KeyName(static_cast<Key>(e.code)) + " " + UpDown(e.held);
    case InputEvent::Kind::Text: return line + "text " + Quote(e.text);
    case InputEvent::Kind::Move: return line + "move " + Exact(e.value.x) + " " + Exact(e.value.y);
    case InputEvent::Kind::Look: return line + "look " + Exact(e.value.x) + " " + Exact(e.value.y);
    case InputEvent::Kind::Level: return line + "level " + std::to_string(e.code);
    case InputEvent::Kind::Screen:
      // ReadEvent takes whole numbers here, so a fraction is cut off: 1280.7 is written as 1280.
      return line + "screen " + std::to_string(static_cast<int>(e.value.x)) + " " + std::to_string(static_cast<int>(e.value.y));
  }
  return line;
}

// Checks on one line's words. Each check returns false and sets `error` on failure, so they chain
// with && and the first failure stops the rest. Count has to come first, because the others index
// `words` without a bounds check. The tokens are held by reference and must outlive the reader.
struct LineReader {
  const Tokens& t;
  std::string error;
  bool Count(std::size_t n) {
    if (t.words.size() == n) return true;
    // `n` counts the leading word but the message does not: Count(5) on `at 12 key W` says 'at'
    // takes 4 values, found 3.
    error = "'" + t.words[0] + "' takes " + std::to_string(n - 1) + " values, found " + std::to_string(t.words.size() - 1);
    return false;
  }
  bool Number(std::size_t i, float& out) {
    auto v = ParseNumber(t.words[i]);
    // The range is checked before the narrowing cast: 1e39 is refused, since the largest float is
    // about 3.4e38.
    if (!v || std::abs(*v) > std::numeric_limits<float>::max()) return Fail("a number", t.words[i]);
    out = static_cast<float>(*v);
    return true;
  }
  bool Integer(std::size_t i, long long& out) {
    auto v = ParseInteger(t.words[i]);
    if (!v) return Fail("a whole number", t.words[i]);
    out = *v;
    return true;
  }
  // A whole number that fits where it goes: written back, it must read the same.
  bool IntegerIn(std::size_t i, long long min, long long max, long long& out) {
    // Both bounds are inclusive. `out` is already overwritten when the range check fails, so a
    // caller must go by the result and not by `out`.
    if (!Integer(i, out)) return false;
    if (out < min || out > max)
      return Fail("a whole number in " + std::to_string(min) + "…" + std::to_string(max), t.words[i]);
    return true;
  }
  bool Held(std::size_t i, bool& out) {
    if (t.words[i] != "down" && t.words[i] != "up") return Fail("down or up", t.words[i]);
    out = t.words[i] == "down";
    return true;
  }
  bool Fail(std::string_view expected, std::string_view found) {
    error = "expected " + std::string(expected) + ", found '" + std::string(found) + "'";
    return false;
  }
};

// Kept as long long so that a value is compared at full width before it is narrowed to int.
constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
// Frames are unsigned 64-bit but are read through a signed long long, which sets this lower
// ceiling.
constexpr long long kMostFrames = std::numeric_limits<long long>::max();
constexpr long long kMostPixels = 16384;  // a screen side, exact as a float

// A name as one word: bare when it reads back bare, else quoted (spaces, a leading quote or #).
std::string Word(const std::string& text) {
  // Empty text must be quoted too, or the word would vanish and the line would come up one short.
  // MainMenu stays bare, while a name with a space in it gets quotes.
  const bool bare = !text.empty() && text[0] != '"' && text[0] != '#' &&
                    std::none_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return bare ? text : Quote(text);
}

// `at FRAME KIND …` from word 2 on.
bool ReadEvent(LineReader& r, InputEvent& e) {
  const auto& w = r.t.words;
  long long frame = 0;
  // The size test runs first, so words 1 and 2 exist from here on. A line that is too short leaves
  // `error` empty and gets the general message; a bad frame number keeps the one IntegerIn wrote.
  if (w.size() < 3 || !r.IntegerIn(1, 0, kMostFrames, frame)) return r.error.empty() ? r.Fail("at FRAME KIND …", w[0]) : false;
  e.frame = static_cast<std::uint64_t>(frame);
  const std::string& kind = w[2];
  if (kind == "pointer") {
    e.kind = InputEvent::Kind::Pointer;
    // Six words: at, the frame, pointer, x, y, and down or up.
    return r.Count(6) && r.Number(3, e.value.x) && r.Number(4, e.value.y) && r.Held(5, e.held);
  }
  if (kind == "button") {
    long long button = 0;
    e.kind = InputEvent::Kind::MouseButton;
    if (!r.Count(5) || !r.IntegerIn(3, kIntMin, kIntMax, button) || !r.Held(4, e.held)) return false;
    e.code = static_cast<int>(button);
    return true;
  }
  if (kind == "key") {
    e.kind = InputEvent::Kind::Key;
    if (!r.Count(5)) return false;
    auto key = ParseKeyName(w[3]);
    if (!key) return r.Fail("a key name", w[3]);
    e.code = static_cast<int>(*key);
    return r.Held(4, e.held);
  }
  if (kind == "text") {
    e.kind = InputEvent::Kind::Text;
    if (!r.Count(4)) return false;
    e.text = w[3];
    return true;
  }
  if (kind == "move" || kind == "look") {
    e.kind = kind == "move" ? InputEvent::Kind::Move : InputEvent::Kind::Look;
    return r.Count(5) && r.Number(3, e.value.x) && r.Number(4, e.value.y);
  }
  if (kind == "level") {
    long long level = 0;
    e.kind = InputEvent::Kind::Level;
    if (!r.Count(4) || !r.IntegerIn(3, kIntMin, kIntMax, level)) return false;
    e.code = static_cast<int>(level);
    return true;
  }
  if (kind == "screen") {
    long long width = 0, height = 0;
    e.kind = InputEvent::Kind::Screen;
    if (!r.Count(5) || !r.IntegerIn(3, 1, kMostPixels, width) || !r.IntegerIn(4, 1, kMostPixels, height)) return false;
    e.value = {static_cast<float>(width), static_cast<float>(height)};
    return true;
  }
  return r.Fail("pointer, button, key, text, move, look, level or screen", kind);
}

}  // namespace

std::string WriteRecording(const Recording& recording) {
  const RunSetup& s = recording.setup;
  std::string out = std::string(kHeader) + "\n";
  out += "scene " + Word(s.scene) + "\n";
  // Zero is the default in RunSetup, so leaving the line out reads back the same.
  if (s.level != 0) out += "level " + std::to_string(s.level) + "\n";
  out += "seed tweens " + std::to_string(s.tweenSeed) + "\n";
  for (const auto& [key, value] : s.settings) out += "setting " + Word(key) + " " + Quote(value) + "\n";
  for (const auto& [key, value] : s.prefs) out += "pref " + Word(key) + " " + Quote(value) + "\n";
  // Events are written in the order they stand, without sorting; ReadRecording refuses a file
  // whose frames go backwards.
  for (const InputEvent& e : recording.events) out += EventLine(e) + "\n";
  out += "frames " + std::to_string(recording.frames) + "\n";
  return out;
}

// After the header the lines may come in any order. A repeated scene, level, seed or frames line
// replaces the earlier one, while settings, prefs and events add up. The first bad line ends the
// reading with an error.
Result<Recording> ReadRecording(std::string_view text, std::string_view fileName) {
  Recording recording;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // Captures `number` by reference, so the message names the line being read at the time of the
  // call.
  auto fail = [&](const std::string& why) {
    return Result<Recording>::Fail(std::string(fileName) + ":" + std::to_string(number) + ": " + why);
  };
  while (std::getline(lines, line)) {
    ++number;
    if (number == 1) {
      if (line != kHeader) return fail("expected '" + std::string(kHeader) + "', found '" + line + "'");
      continue;
    }
    Tokens t = Tokenize(line);
    if (!t.error.empty()) return fail(t.error);
    // Skipping lines without words also guarantees the words[0] used below and in Count.
    if (t.words.empty()) continue;
    LineReader r{t, {}};
    const std::string& what = t.words[0];
    bool ok = true;
    long long integer = 0;
    if (what == "scene") {
      ok = r.Count(2);
      if (ok) recording.setup.scene = t.words[1];
    } else if (what == "level") {
      ok = r.Count(2) && r.IntegerIn(1, kIntMin, kIntMax, integer);
      // Assigned even when the check failed; the return at the end of the loop body then drops the
      // whole recording.
      recording.setup.level = static_cast<int>(integer);
    } else if (what == "seed") {
      ok = r.Count(3) && r.IntegerIn(2, 0, std::numeric_limits<std::uint32_t>::max(), integer);
      if (ok && t.words[1] != "tweens") ok = r.Fail("a seed named tweens", t.words[1]);
      recording.setup.tweenSeed = static_cast<std::uint32_t>(integer);
    } else if (what == "setting" || what == "pref") {
      ok = r.Count(3);
      if (ok) (what == "setting" ? recording.setup.settings : recording.setup.prefs).emplace_back(t.words[1], t.words[2]);
    } else if (what == "at") {
      InputEvent e;
      ok = ReadEvent(r, e);
      // Equal frames are allowed and keep their file order, so several inputs can share a frame;
      // 11 after 12 is refused.
      if (ok && !recording.events.empty() && e.frame < recording.events.back().frame)
        ok = r.Fail("frames in order", t.words[1]);
      if (ok) recording.events.push_back(std::move(e));
    } else if (what == "frames") {
      ok = r.Count(2) && r.IntegerIn(1, 0, kMostFrames, integer);
      recording.frames = static_cast<std::uint64_t>(integer);
    } else {
      ok = r.Fail("scene, level, seed, setting, pref, at or frames", what);
    }
    if (!ok) return fail(r.error);
  }
  // Only a text without a single line gets here. A header alone is accepted and gives the default
  // setup, no events and zero frames.
  if (number == 0) return Result<Recording>::Fail(std::string(fileName) + ": empty, expected a recording");
  return recording;
}

Status SaveRecording(const Recording& recording, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << WriteRecording(recording);
  // Flushed before the test so that a failed write of buffered data shows up in the stream state.
  // A failed open sets it as well, so one test covers both.
  out.flush();
  if (!out) return Status::Fail("cannot write the recording to " + file.string());
  return {};
}

Result<Recording> LoadRecording(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<Recording>::Fail("cannot read the recording " + file.string());
  std::stringstream text;
  // An empty file puts nothing into `text`, and ReadRecording then reports it as empty.
  text << in.rdbuf();
  return ReadRecording(text.str(), file.string());
}

}  // namespace tiptoe
