/*
 * Replaces a file by writing a temporary one in the same directory and renaming it over the
 * target. The order carries the guarantee: contents are synced before the rename, and the
 * directory after it. Leftovers of interrupted writes are recognised by name and age and removed
 * by a separate sweep.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

// The temporary name does not grow with the target's name, so a target near the file-name length
// limit can still be saved.
constexpr const char* kTemporaryPattern = ".tiptoe-save-XXXXXX";

// Must stay the fixed start of kTemporaryPattern, or the sweep would no longer find the leftovers.
constexpr std::string_view kTemporaryPrefix = ".tiptoe-save-";

std::string Failure(std::string_view step, const fs::path& path, int error) {
  return std::string(step) + " '" + path.string() + "': " + std::strerror(error);
}

// A bare name such as "prefs.json" has an empty parent, which stands for the current directory.
fs::path DirectoryOf(const fs::path& target) {
  fs::path parent = target.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// One write may take only part of the data: if 60 of 100 bytes go out, the next turn sends the
// other 40. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Leaves `error` empty on success. Removes the temporary file if anything goes wrong.
void WriteTemporary(const fs::path& temporary, int fd, std::string_view contents, std::string& error) {
  if (!WriteAll(fd, contents)) {
    error = Failure("cannot write", temporary, errno);
  } else if (::fsync(fd) != 0) {
    error = Failure("cannot sync", temporary, errno);
  }
  // The descriptor is closed even after a failure, but a close error is reported only if no
  // earlier one exists.
  if (::close(fd) != 0 && error.empty()) error = Failure("cannot close", temporary, errno);
  if (!error.empty()) ::unlink(temporary.c_str());
}

// Some filesystems cannot sync a directory at all; for them the rename is as durable as it gets.
std::string SyncDirectory(const fs::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot open directory", directory, errno);
  int result = ::fsync(fd);
  // Saved at once, because close may overwrite errno.
  int syncError = errno;
  ::close(fd);
  if (result != 0 && syncError != EINVAL) return Failure("cannot sync directory", directory, syncError);
  return {};
}

}  // namespace

Status WriteFileAtomically(const fs::path& target, std::string_view contents,
                           const BeforeReplaceHook& beforeReplace) {
  const fs::path directory = DirectoryOf(target);
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return Status::Fail("cannot create directory '" + directory.string() + "': " + ec.message());

  std::string temporaryName = (directory / kTemporaryPattern).string();
  // Fills in the X characters inside temporaryName itself, so the path can be copied only
  // afterwards. The file is created readable and writable by its owner alone.
  int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
  if (fd < 0) return Status::Fail(Failure("cannot create a temporary file in", directory, errno));
  const fs::path temporary = temporaryName;

  std::string error;
  WriteTemporary(temporary, fd, contents, error);
  if (!error.empty()) return Status::Fail(error);

  if (beforeReplace && !beforeReplace()) return Status::Fail("interrupted before replacing '" + target.string() + "'");
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    int renameError = errno;
    ::unlink(temporary.c_str());
    return Status::Fail(Failure("cannot replace", target, renameError));
  }
  // By now the target has its new contents, so a failure here reports doubtful durability, not an
  // undone write.
  if (error = SyncDirectory(directory); !error.empty()) return Status::Fail(error);
  return {};
}

// A missing directory sets `error`, which ends the loop at once and returns 0.
int RemoveStaleTemporaries(const fs::path& directory, fs::file_time_type::duration olderThan) {
  std::error_code error;
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  for (auto it = fs::directory_iterator(directory, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code entryError;
    if (!it->path().filename().string().starts_with(kTemporaryPrefix) || !it->is_regular_file(entryError)) continue;
    const auto written = it->last_write_time(entryError);
    // With the default of one minute, a file written 30 seconds ago stays and one from 90 seconds
    // ago goes. A timestamp in the future gives a negative age and also stays.
    if (entryError || now - written < olderThan) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace tiptoe
