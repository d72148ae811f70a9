/*
 * Keeps strings and integers in a map in memory and stores them as one JSON object. Load fills the
 * map from the file, setters and deletions change only the map, and Flush writes all of it back
 * through an atomic replace. A file that cannot be used is moved aside; if that fails too, a flag
 * makes Flush refuse to overwrite it until a later Load resets the flag.
 */
#include "platform/storage/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/json/internal/json_tree.h"
#include "platform/storage/atomic_file.h"
#include "platform/log/debug_log.h"
#include "platform/storage/file_quarantine.h"
#include "platform/storage/utf8.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

// Three outcomes: no file, an error, or the text. After an error `text` may hold the part read so
// far, so `error` has to be checked first.
struct FileContents {
  bool missing = false;
  std::string text;
  std::string error;  // Set when the file exists but could not be read.
};

FileContents ReadWholeFile(const fs::path& path) {
  FileContents result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as missing. Other failures, such as denied permission, mean that
    // something is there which must not be overwritten.
    if (errno == ENOENT) result.missing = true;
    else result.error = std::string("cannot read it: ") + std::strerror(errno);
    return result;
  }
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so it is simply tried again.
      if (errno == EINTR) continue;
      result.error = std::string("cannot read it: ") + std::strerror(errno);
      break;
    }
    result.text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return result;
}

using ValueMap = std::map<std::string, std::variant<std::string, std::int64_t>, std::less<>>;

// Fills `values` from the file's text. Returns what is wrong with it, or an empty string.
std::string ParseStoreFile(const std::string& text, ValueMap& values) {
  // Entries are added as they are met, so a problem in a later key leaves earlier ones in
  // `values`; Load clears them.
  Result<JsonTree> parsed = ParseJsonTree(text);
  if (!parsed) return "it is " + parsed.error();  // "it is not valid JSON: …"
  const JsonTree& root = *parsed;
  if (!root.is_object()) return "its top level is " + JsonKindName(root) + ", not an object";
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return "key '" + key + "' holds an integer too large to keep";
    } else if (value.is_number_integer()) {
      values.emplace(key, value.get<std::int64_t>());
    } else {
      // Fractions, booleans, null, arrays and objects end up here, and one such value makes the
      // whole file unusable.
      return "key '" + key + "' holds " + JsonKindName(value) + "; only strings and integers are kept";
    }
  }
  return {};
}

std::string SerializeStore(const ValueMap& values) {
  JsonTree root = JsonTree::object();
  for (const auto& entry : values) {
    // Writes the alternative actually held, so the text "5" and the integer 5 keep their different
    // types through a save and a load.
    std::visit([&](const auto& held) { root[entry.first] = held; }, entry.second);
  }
  return root.dump(2) + "\n";
}

}  // namespace

// Reads nothing; the store is empty until Load runs.
KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {}

// Discards unsaved changes and returns false only when the file was there but unusable. A missing
// file is a normal first start and gives true. Either way the store can be used afterwards.
bool KeyValueStore::Load() {
  values_.clear();
  protectFile_ = false;
  // A save killed half-way leaves its temporary file beside the store; nothing else will.
  if (!file_.empty()) RemoveStaleTemporaries(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
  FileContents contents = ReadWholeFile(file_);
  if (contents.missing) return true;
  std::string problem = contents.error.empty() ? ParseStoreFile(contents.text, values_) : contents.error;
  if (problem.empty()) return true;
  // Drops what ParseStoreFile added before it met the problem, so the store starts empty rather
  // than half filled.
  values_.clear();
  SetAside(problem);
  return false;
}

// After a successful move the old path is free and protectFile_ stays false, so the next Flush can
// create a fresh file there.
void KeyValueStore::SetAside(const std::string& problem) {
  const std::string prefix = "KeyValueStore: cannot use '" + file_.string() + "': " + problem;
  Result<std::filesystem::path> moved = MoveFileAside(file_);
  if (moved) {
    Debug::LogWarning(prefix + "; moved it to '" + moved->string() + "' and starting empty");
    return;
  }
  protectFile_ = true;
  Debug::LogError(prefix + "; could not move it aside (" + moved.error() +
                  "), so it will not be saved over; starting empty");
}

// The file is JSON, whose text has to be UTF-8. The message leaves the key out because its bytes
// are not valid text.
bool KeyValueStore::AcceptsKey(std::string_view key) const {
  if (IsValidUtf8(key)) return true;
  Debug::LogError("KeyValueStore: ignoring a key that is not valid UTF-8 (file '" + file_.string() + "')");
  return false;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(fallback);
  // Values are not converted: after SetInt("lives", 3), GetString("lives", "none") returns "none".
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return std::string(fallback);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!AcceptsKey(key)) return;
  if (!IsValidUtf8(value)) {
    Debug::LogError("KeyValueStore: not storing key '" + std::string(key) + "': its text is not valid UTF-8");
    return;
  }
  // Replaces an earlier value even if that was an integer.
  values_.insert_or_assign(std::string(key), std::string(value));
}

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  if (const auto* number = std::get_if<std::int64_t>(&found->second)) return *number;
  return fallback;
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
  if (!AcceptsKey(key)) return;
  values_.insert_or_assign(std::string(key), value);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  // Searching first lets the map compare the string_view directly, without building a string; an
  // absent key is no error.
  if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

// The file keeps its contents until the next Flush, and protectFile_ is not reset.
void KeyValueStore::DeleteAll() { values_.clear(); }

// False does not always mean that the old file is still in place: if only the final directory sync
// failed, the new contents are already there. The map is unchanged in either case, so Flush can be
// called again.
bool KeyValueStore::Flush() {
  if (protectFile_) {
    Debug::LogError("KeyValueStore: not saving '" + file_.string() +
                    "': it holds unusable data that could not be moved aside");
    return false;
  }
  const Status written = WriteFileAtomically(file_, SerializeStore(values_), beforeReplace_);
  if (!written) Debug::LogError("KeyValueStore: cannot save '" + file_.string() + "': " + written.error());
  return written.ok();
}

}  // namespace tiptoe
