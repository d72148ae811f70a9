/*
 * Routes static calls to one process-wide store owned by Installed(). It begins as a memory-only
 * store with an empty path, for which Save() reports success without writing. Install() swaps
 * stores and hands the old one back, which lets ScopedPrefs restore it later.
 */
#include "platform/storage/prefs.h"

#include <limits>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

std::unique_ptr<KeyValueStore>& Installed() {
  static std::unique_ptr<KeyValueStore> store = std::make_unique<KeyValueStore>(std::filesystem::path());
  return store;
}

}  // namespace

std::unique_ptr<KeyValueStore> Prefs::Install(std::unique_ptr<KeyValueStore> store) {
  std::unique_ptr<KeyValueStore> previous = std::move(Installed());
  Installed() = std::move(store);
  return previous;
}

KeyValueStore& Prefs::Store() { return *Installed(); }

int Prefs::GetInt(std::string_view key, int fallback) {
  // Read at 64 bits so the range check sees the whole number: with a 32-bit int, 3000000000 gives
  // the fallback, not a narrowed value.
  const std::int64_t value = Store().GetInt(key, fallback);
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

ScopedPrefs::ScopedPrefs()
    : previous_(Prefs::Install(std::make_unique<KeyValueStore>(std::filesystem::path()))) {}

ScopedPrefs::~ScopedPrefs() { Prefs::Install(std::move(previous_)); }

}  // namespace tiptoe
