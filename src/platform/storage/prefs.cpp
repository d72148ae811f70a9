#include "platform/storage/prefs.h"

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

bool Prefs::Save() {
  // A memory-only store has no file to write.
  return Store().File().empty() || Store().Flush();
}

ScopedPrefs::ScopedPrefs()
    : previous_(Prefs::Install(std::make_unique<KeyValueStore>(std::filesystem::path()))) {}

ScopedPrefs::~ScopedPrefs() { Prefs::Install(std::move(previous_)); }

}  // namespace tiptoe
