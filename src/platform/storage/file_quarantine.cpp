#include "platform/storage/file_quarantine.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

// Renames without replacing an existing destination. Sets errno to EEXIST when the name is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The filesystem cannot refuse to replace by itself; checking first is the best we can do there.
  struct stat existing;
  if (::lstat(to.c_str(), &existing) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

Result<fs::path> MoveFileAside(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".corrupt-" + std::to_string(n);
    if (RenameNoReplace(file, candidate)) return candidate;
    if (errno != EEXIST) {
      return Result<fs::path>::Fail("cannot move '" + file.string() + "' to '" + candidate.string() +
                                    "': " + std::strerror(errno));
    }
  }
}

}  // namespace tiptoe
