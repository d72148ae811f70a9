// Fuzzes the recordings' reader (the files that --replay plays back). Reading must never crash;
// a recording it accepts writes out to text that reads back to the same recording.
//
// Input: the recording's text:
//   tiptoe-recording 1
//   scene MainMenu
//   at 12 key W down
//   frames 900

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "testing/recording.h"

using namespace tiptoe;

namespace {

bool Same(const Recording& a, const Recording& b) {
  return a.setup.scene == b.setup.scene && a.setup.level == b.setup.level && a.setup.prefs == b.setup.prefs &&
         a.setup.settings == b.setup.settings && a.setup.tweenSeed == b.setup.tweenSeed && a.events == b.events &&
         a.frames == b.frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto read = ReadRecording(fuzz::Text(data, size), "fuzz.rec");
  const auto* recording = read.ok() ? &*read : nullptr;
  if (!recording) return 0;
  const auto again = ReadRecording(WriteRecording(*recording), "rewritten.rec");
  const auto* rewritten = again.ok() ? &*again : nullptr;
  if (!rewritten || !Same(*recording, *rewritten)) std::abort();
  return 0;
}
