#pragma once
// Setting a file we cannot use out of the way, so that nothing overwrites what might still be the
// player's only copy of their data.

#include <filesystem>
#include <string>

#include "platform/log/result.h"

namespace tiptoe {

// Renames `file` to "<file>.corrupt-<n>" in the same directory, with the smallest n >= 1 that is free.
// Takes: the path of an existing file or directory.
// Returns: where the file now lives, or why it could not be moved.
// Guarantees: an earlier moved-aside copy is never replaced, even if another process moves a file
// aside at the same moment. On failure the file stays where it was.
Result<std::filesystem::path> MoveFileAside(const std::filesystem::path& file);

}  // namespace tiptoe
