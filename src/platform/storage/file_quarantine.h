#pragma once
// Setting a file we cannot use out of the way, so that nothing overwrites what might still be the
// player's only copy of their data.

#include <filesystem>
#include <string>

namespace tiptoe {

struct MoveAsideResult {
  bool ok = false;
  std::filesystem::path movedTo;  // Where the file now lives; empty on failure.
  std::string error;              // Why it could not be moved; empty on success.
};

// Renames `file` to "<file>.corrupt-<n>" in the same directory, with the smallest n >= 1 that is free.
// Takes: the path of an existing file or directory.
// Guarantees: an earlier moved-aside copy is never replaced, even if another process moves a file
// aside at the same moment. On failure the file stays where it was.
MoveAsideResult MoveFileAside(const std::filesystem::path& file);

}  // namespace tiptoe
