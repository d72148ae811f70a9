#pragma once
// The player's small persistent values (volume, last chosen save slot, tutorial flags, best times),
// kept by key in memory and saved to one JSON file when the caller asks.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/storage/atomic_file.h"

namespace tiptoe {

// Each key holds exactly one value, either text or an integer. Changes stay in memory until Flush();
// nothing is written behind the caller's back, not even on destruction. Not thread-safe: use one
// store from one thread.
//
// The file is a JSON object with keys in sorted order, text as JSON strings and integers as JSON
// numbers, so saves are reproducible and diff well. A file that cannot be used is moved aside with a
// warning and never overwritten.
class KeyValueStore {
 public:
  // Takes: the path of the backing file. Nothing is read until Load().
  explicit KeyValueStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // Replaces the values in memory with the file's. A missing file means an empty store.
  // A file that cannot be read, is not JSON, is not an object, or holds anything other than strings
  // and integers is moved to "<file>.corrupt-<n>" with a warning naming the file, the problem and
  // the new location; the store then starts empty. If it cannot even be moved, an error is logged
  // and Flush() refuses to write over it until a later Load() succeeds.
  // Returns: true when the file was read or did not exist; false when it was unusable.
  bool Load();

  // Returns: the text held by `key`, or `fallback` when the key is missing or holds an integer.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // Makes `key` hold `value`, replacing any earlier value of either type. Both must be valid UTF-8;
  // otherwise an error is logged and the store is left as it was.
  void SetString(std::string_view key, std::string_view value);

  // Returns: the integer held by `key`, or `fallback` when the key is missing or holds text.
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  // Makes `key` hold `value`, replacing any earlier value of either type. `key` must be valid UTF-8;
  // otherwise an error is logged and the store is left as it was.
  void SetInt(std::string_view key, std::int64_t value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file atomically (see WriteFileAtomically), creating its directory if
  // needed. Returns: true on success; on failure logs an error naming the file and the cause,
  // returns false and leaves the previous file intact. The values in memory are kept either way.
  bool Flush();

  // Test seam for crash safety: passed on to WriteFileAtomically by every later Flush().
  void SetBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace_ = std::move(hook); }

 private:
  using Value = std::variant<std::string, std::int64_t>;

  bool AcceptsKey(std::string_view key) const;
  void SetAside(const std::string& problem);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  // Set when an unusable file could not be moved aside: saving would destroy it.
  bool protectFile_ = false;
  BeforeReplaceHook beforeReplace_;
};

}  // namespace tiptoe
