#pragma once
// The game's way into the persistent store: one store for the run, installed at start-up (the
// executable opens the file in the data directory; tests install a scratch one). Until a store
// is installed, values live in memory only and Save() writes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"

namespace tiptoe {

class Prefs {
 public:
  // Makes `store` the run's store (already loaded). Returns the one it replaced.
  static std::unique_ptr<KeyValueStore> Install(std::unique_ptr<KeyValueStore> store);
  static KeyValueStore& Store();

  static std::string GetString(std::string_view key, std::string_view fallback = "") {
    return Store().GetString(key, fallback);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  // A stored integer outside int's range reads as absent (the fallback), with a warning.
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  // Flushes to disk. Returns false (with an error line) when the write failed.
  static bool Save();
};

// Installs a memory-only store for the scope and puts the previous one back after it.
class ScopedPrefs {
 public:
  ScopedPrefs();
  ~ScopedPrefs();
  ScopedPrefs(const ScopedPrefs&) = delete;
  ScopedPrefs& operator=(const ScopedPrefs&) = delete;

 private:
  std::unique_ptr<KeyValueStore> previous_;
};

}  // namespace tiptoe
