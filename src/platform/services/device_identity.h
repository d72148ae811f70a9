#pragma once
// Who this device is, as the backend's device login sees it: an id that stays the same for one
// installation, a name and an operating-system text.

#include <filesystem>
#include <string>

namespace tiptoe {

struct DeviceIdentity {
  std::string deviceUniqueIdentifier;  // 32 lower-case hex digits on the desktop
  std::string deviceName;              // the host name
  std::string operatingSystem;         // kernel name, release, version and machine
};

// The file in the data directory that keeps the installation's device id.
inline constexpr const char* kDeviceIdFileName = "device-id";

// The desktop identity: the id is read from `dataDir`/device-id, or generated (128 random bits)
// and written there atomically on the first run. An unreadable or malformed file is moved aside
// with a warning and replaced. When the directory cannot be written, the id lives for this run
// only (with a warning), so the game still starts.
DeviceIdentity LoadDesktopIdentity(const std::filesystem::path& dataDir);

// A fresh random id in the same form (also the identity of runs that have no data directory).
std::string NewDeviceId();
// The host name and the OS text of this machine.
std::string HostName();
std::string OperatingSystemText();

}  // namespace tiptoe
