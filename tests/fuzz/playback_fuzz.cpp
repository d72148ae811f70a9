// Fuzzes playing recordings back on the real game, headless, as --replay plays them: whatever a
// recording the reader accepts holds (buttons past any device, pointers far off screen, odd text,
// stored values and settings of any shape, events after the end), playing it must not crash and
// must last the frames it asks for.
//
// Each input must stay quick, so a run is cut to a few frames and starts on the menu or on a
// scene that does not exist: a level's scene takes about 0.4 s to read and bake, and is left to
// the scene_loader target. Settings that reach outside the run (its directories, the backend)
// are dropped, and the backend is the offline one: a fresh local database costs more than the
// whole run.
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
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/game_types.h"
#include "core/scene_names.h"
#include "fuzz/fuzz_support.h"
#include "testing/recording.h"
#include "testing/replay.h"

using namespace tiptoe;

namespace {

constexpr std::uint64_t kMostFrames = 12;

bool ReachesOutsideTheRun(std::string_view key) {
  return key == "data_dir" || key == "content_dir" || key.starts_with("backend.");
}

bool IsContentScene(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::path(TIPTOE_CONTENT_DIR) / "scenes" / (name + ".json"),
                                          ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LogCapture& log = fuzz::QuietLog();
  RegisterGameTypes();  // once; the scenes name these types
  auto read = ReadRecording(fuzz::Text(data, size), "fuzz.rec");
  auto* recording = std::get_if<Recording>(&read);
  if (!recording) return 0;
  RunSetup& setup = recording->setup;
  if (setup.scene != SceneNames::MainMenu && IsContentScene(setup.scene)) return 0;
  recording->frames = std::min(recording->frames, kMostFrames);
  std::erase_if(setup.settings, [](const auto& setting) { return ReachesOutsideTheRun(setting.first); });
  setup.settings.emplace_back("backend.mode", "offline");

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
