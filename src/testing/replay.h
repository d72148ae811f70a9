#pragma once
// Playing a recording back: the same set-up, the same input on the same frames, as many frames as
// the recorded run had; then the hash of the final state.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "testing/recording.h"

namespace tiptoe {

struct ReplayResult {
  bool ok = false;
  std::string error;
  std::uint64_t hash = 0;
  std::uint64_t frames = 0;
  std::string scene;
};

// Plays it in `dataDir`, or in a fresh temporary directory when that is empty (the usual case: a
// player's stored values must not change the run).
ReplayResult Replay(const Recording& recording, const std::filesystem::path& dataDir = {});

// `tiptoe --headless --replay FILE`: prints "replay: N frames, scene S, state hash H"; exit code.
int ReplayRecordingFile(const std::string& file, const std::string& dataDir);

}  // namespace tiptoe
