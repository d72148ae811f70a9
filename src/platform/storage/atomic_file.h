#pragma once
// Replacing a file so that a reader, or a crash at any moment, sees either the old contents or the
// new ones and never a torn mix of both.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log/result.h"

namespace tiptoe {

// The one seam for crash tests: runs after the temporary file is complete and synced, just before it
// replaces the target. Returning false stops the write right there, as if the process had died at
// that moment: the temporary file stays behind and the target is left untouched.
using BeforeReplaceHook = std::function<bool()>;

// Writes `contents` to `target` in a way that survives a crash at any point.
// Takes: the destination path (its missing parent directories are created), the complete new
// contents, and an optional hook (see BeforeReplaceHook).
// Does: writes a temporary file beside the target, syncs it, renames it over the target, then syncs
// the directory so the rename itself is durable. The new file is readable by its owner only.
// Returns: ok on success. On failure, the error says which step failed and on which path; unless the directory sync was
// the failing step, the target still holds its previous contents (or still does not exist), and
// unless the hook stopped the write, no temporary file is left behind.
// Removes the temporary files that writes into `directory` left behind when the process was killed
// between creating and renaming them, if they are older than `olderThan` (a write in progress
// elsewhere is younger). Returns how many went. Missing directories and unreadable entries are
// left alone.
int RemoveStaleTemporaries(const std::filesystem::path& directory,
                           std::filesystem::file_time_type::duration olderThan = std::chrono::minutes(1));

Status WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                      const BeforeReplaceHook& beforeReplace = {});

}  // namespace tiptoe
