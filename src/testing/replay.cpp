/*
 * Runs a recording again from its setup and reports the hash of the state it ends in. Replay
 * starts a run, gives it the recorded events and steps it to the recorded frame count;
 * ReplayRecordingFile wraps that for the command line, with failures on stderr and exit code 1.
 */
#include "testing/replay.h"

#include <cstdio>
#include <memory>

#include "testing/game_run.h"
#include "testing/state_hash.h"

namespace tiptoe {

ReplayResult Replay(const Recording& recording, const std::filesystem::path& dataDir) {
  // Declared before the run, so it is destroyed after it and the directory object outlasts the
  // run.
  std::unique_ptr<TemporaryDirectory> scratch;
  std::filesystem::path dir = dataDir;
  if (dir.empty()) {
    scratch = std::make_unique<TemporaryDirectory>();
    dir = scratch->path();
  }
  auto started = GameRun::Start(recording.setup, dir);
  ReplayResult result;
  if (!started) {
    result.error = started.error();
    return result;
  }
  GameRun& run = **started;
  run.PlayBack(recording.events);
  while (run.frame() < recording.frames) run.Frame();
  result.ok = true;
  result.hash = HashGameState();
  result.frames = run.frame();
  result.scene = run.sceneName();
  return result;
}

int ReplayRecordingFile(const std::string& file, const std::string& dataDir) {
  auto loaded = LoadRecording(file);
  if (!loaded) {
    std::fprintf(stderr, "tiptoe: %s\n", loaded.error().c_str());
    return 1;
  }
  ReplayResult result = Replay(*loaded, dataDir);
  if (!result.ok) {
    std::fprintf(stderr, "tiptoe: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("replay: %llu frames, scene %s, state hash %s\n", static_cast<unsigned long long>(result.frames),
              result.scene.c_str(), HashText(result.hash).c_str());
  return 0;
}

}  // namespace tiptoe
