#pragma once
// Start-up of the outside services from the settings: which backend (backend.mode), which ads
// (ads.mode) and how the house ads behave, the identifiers the managers read, and the desktop's
// device identity kept in the data directory.

#include <filesystem>
#include <string>

#include "platform/settings/settings.h"

namespace tiptoe {

// One line naming the bad setting and what it may be; empty when the service settings are usable.
std::string CheckServiceSettings(const Settings& settings);

// Installs the services the settings choose (CheckServiceSettings passed). The local backend's
// database and the device id live in `dataDir`.
void InstallServices(const Settings& settings, const std::filesystem::path& dataDir);

}  // namespace tiptoe
