#pragma once
// The game's named sounds, read from a content file (content/sounds/clips.json) into the clip
// library, so headless runs know every clip's name and length and the desktop can synthesise
// them. The file:
//
//   { "clips": {
//       "ButtonClick": { "recipe": "tone", "length": 0.08,
//                        "params": { "frequency": 1200, "waveform": "square", "volume": 0.3 } },
//       "MainMenuMusic": { "recipe": "melody", "length": 12.8, "params": { "tempo": 75 },
//                          "notes": [57, 60, 64, 0] } } }
//
// Keys of a clip: recipe and length (seconds, above 0, at most 600) are required; params
// (names and limits in clip_recipes.h; parameters left out take their defaults), notes (MIDI
// numbers 0…127, 0 a rest; melody only, and required there) and sampleRate (8000…96000,
// default 44100) are optional. Anything else is an error, so typos do not pass silently.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/result.h"
#include "platform/log/validation_report.h"

namespace tiptoe {

struct LoadedClips {
  std::vector<std::string> registered;  // names of the clips registered, in file order
  // "file: /clips/Gun/params/cutoff: what is wrong", one per clip that was skipped.
  std::vector<std::string> rejected;
};

// Registers every valid clip of the file with AudioClips (replacing clips of the same names) and
// logs an error line for each invalid one, which is skipped. Refused, with the error logged, when
// the file cannot be read or is not a clip library at all ("file: not valid JSON: …").
Result<LoadedClips> LoadClipLibrary(const std::filesystem::path& path);
// The same for text already read; `where` names it in errors.
Result<LoadedClips> LoadClipLibraryText(std::string_view json, std::string_view where);

// Every problem of a load in one report: the refusal (nothing checked), or the clips looked at
// with each one that was skipped.
ValidationReport ClipLibraryReport(const Result<LoadedClips>& loaded);

}  // namespace tiptoe
