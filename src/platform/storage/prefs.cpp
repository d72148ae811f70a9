/*
 * Routes preference calls to the key-value store held by the running engine, replacing a null
 * store with a memory-only one and narrowing stored 64-bit integers to int.
 */
#include "platform/storage/prefs.h"

#include <limits>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

PrefsStore::PrefsStore(std::unique_ptr<KeyValueStore> store)
    : store_(store ? std::move(store) : std::make_unique<KeyValueStore>(std::filesystem::path())) {}

std::unique_ptr<KeyValueStore> OpenPrefsFile(const std::filesystem::path& file) {
  auto store = std::make_unique<KeyValueStore>(file);
  // The result can be dropped: after a failed load the store starts empty and still works in
  // memory.
  store->Load();
  return store;
}

KeyValueStore& Prefs::Store() { return Engine::Current().System<PrefsStore>().store(); }

int Prefs::GetInt(std::string_view key, int fallback) {
  const std::int64_t value = Store().GetInt(key, fallback);
  // Compared in 64 bits before the cast, so a stored 3000000000 gives the fallback, not a wrapped
  // number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    Debug::LogWarning("Prefs key '" + std::string(key) + "' holds " + std::to_string(value) +
                      ", which does not fit an int; reading it as absent");
    return fallback;
  }
  return static_cast<int>(value);
}

bool Prefs::Save() {
  // A memory-only store has no file to write.
  return Store().File().empty() || Store().Flush();
}

}  // namespace tiptoe
