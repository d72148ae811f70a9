// Fuzzes playing recordings back on the real game, headless, as --replay plays them: whatever a
// recording the reader accepts holds (buttons past any device, pointers far off screen, odd text,
// stored values and settings of any shape, events after the end), playing it must not crash and
// must last the frames it asks for.
//
// Each input must stay quick, so a run is cut to a few frames and kept as quick_run.h says.
//
// Input: a recording's text, as the recording target reads them:
//   tiptoe-recording 1
//   scene MainMenu
//   at 2 pointer 640 360 down
//   frames 6

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/game_types.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quick_run.h"
#include "testing/recording.h"
#include "testing/replay.h"

using namespace tiptoe;

namespace {

constexpr std::uint64_t kMostFrames = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LogCapture& log = fuzz::QuietLog();
  RegisterGameTypes();  // once; the scenes name these types
  auto read = ReadRecording(fuzz::Text(data, size), "fuzz.rec");
  auto* recording = read.ok() ? &*read : nullptr;
  if (!recording) return 0;
  RunSetup& setup = recording->setup;
  if (fuzz::IsSlowScene(setup.scene)) return 0;
  recording->frames = std::min(recording->frames, kMostFrames);
  std::erase_if(setup.settings, [](const auto& setting) { return fuzz::ReachesOutsideTheRun(setting.first); });
  fuzz::UseQuickBackend();

  const ReplayResult result = Replay(*recording, fuzz::FreshDirectory());
  // The shipped scenes load whole whatever the recording holds; if not, this harness is broken.
  if (log.CountContaining(LogLevel::Error, "unknown component type") > 0) std::abort();
  if (!result.ok) {
    if (result.error.empty()) std::abort();
    return 0;
  }
  // The run starts with the menu's first frame, then plays to the end.
  if (result.frames != std::max<std::uint64_t>(recording->frames, 1)) std::abort();
  return 0;
}
