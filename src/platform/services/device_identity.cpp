/*
 * Builds the desktop's device identity from the host name, the system's uname fields and an id
 * kept in the data directory. A well-formed stored id is reused; otherwise a new one is generated
 * and, unless a bad file is still in the way, written for the next run. Failures to move or write
 * the file are logged and still leave the caller with a usable id.
 */
#include "platform/services/device_identity.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/log/debug_log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_quarantine.h"

namespace tiptoe {
namespace {

// Accepts exactly the form NewDeviceId produces, so upper-case digits count as malformed. The
// casts are needed because the ctype functions are undefined for negative char values.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

// Reads the first line without its newline. A file that can't be opened gives an empty string,
// which IsDeviceId then rejects like any malformed text.
std::string ReadIdFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return text;
}

}  // namespace

std::string NewDeviceId() {
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Four 32-bit draws of eight digits each make 32 digits. The lowest four bits come first, so
  // 0x1234abcd is written as "dcba4321".
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = entropy();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

std::string HostName() {
  std::array<char, 256> name{};
  // Passing one byte less than the array keeps its last zero in place, so a cut-off name is still
  // terminated.
  if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "unknown";
  return name.data();
}

std::string OperatingSystemText() {
  utsname info{};
  if (uname(&info) != 0) return "unknown";
  std::ostringstream text;
  text << info.sysname << ' ' << info.release << ' ' << info.version << ' ' << info.machine;
  return text.str();
}

DeviceIdentity LoadDesktopIdentity(const std::filesystem::path& dataDir) {
  DeviceIdentity identity{.deviceUniqueIdentifier = "", .deviceName = HostName(), .operatingSystem = OperatingSystemText()};
  const std::filesystem::path file = dataDir / kDeviceIdFileName;
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::string stored = ReadIdFile(file);
    if (IsDeviceId(stored)) {
      identity.deviceUniqueIdentifier = stored;
      return identity;
    }
    // Never write over a file we cannot read: it may be the only record of this installation.
    Result<std::filesystem::path> moved = MoveFileAside(file);
    Debug::LogWarning("The device id file " + file.string() + " is malformed" +
                      (moved ? "; moved to " + moved->string() : "; it could not be moved: " + moved.error()) +
                      ". A new device id is made.");
    // The bad file is still in place, so the new id is returned without being written.
    if (!moved) {
      identity.deviceUniqueIdentifier = NewDeviceId();
      return identity;
    }
  }
  identity.deviceUniqueIdentifier = NewDeviceId();
  const Status written = WriteFileAtomically(file, identity.deviceUniqueIdentifier + "\n");
  if (!written)
    Debug::LogWarning("The device id could not be kept (" + written.error() + "); it lasts for this run only.");
  return identity;
}

}  // namespace tiptoe
