#pragma once
// The game's way into the persistent store. Each run has its own store (PrefsStore, a system of
// the engine): the one the engine was made with (EngineSetup::preferences; the executable opens
// the file in the data directory), else one that keeps values in memory only, where Save()
// writes nothing. Prefs reaches the running engine's store; each call needs a running engine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/frame/engine_system.h"
#include "platform/storage/key_value_store.h"

namespace tiptoe {

class PrefsStore final : public EngineSystem {
 public:
  // `store` already loaded; null: a memory-only store.
  explicit PrefsStore(std::unique_ptr<KeyValueStore> store = nullptr);

  SystemOrder Order() const override { return SystemOrder::State; }
  KeyValueStore& store() { return *store_; }

 private:
  std::unique_ptr<KeyValueStore> store_;
};

// A store for `file`, loaded (an unusable file is moved aside with a warning; see
// KeyValueStore::Load), for EngineSetup::preferences.
std::unique_ptr<KeyValueStore> OpenPrefsFile(const std::filesystem::path& file);

class Prefs {
 public:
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

}  // namespace tiptoe
