/*
 * Checks that LoadDesktopIdentity makes a device id on first use of a directory, stores it in a
 * file there and returns the same id on later loads. Each scratch directory stands for a separate
 * installation.
 */
#include "platform/services/device_identity.h"

#include <gtest/gtest.h>

#include "platform/log/debug_log.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

TEST(DesktopIdentity, TheDeviceIdIsMadeOnceAndKeptForTheInstallation) {
  ScratchDirectory dir;
  const DeviceIdentity first = LoadDesktopIdentity(dir.Root());
  EXPECT_EQ(first.deviceUniqueIdentifier.size(), 32u);
  EXPECT_EQ(first.deviceUniqueIdentifier.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(LoadDesktopIdentity(dir.Root()).deviceUniqueIdentifier, first.deviceUniqueIdentifier);
  EXPECT_EQ(dir.Read(kDeviceIdFileName), first.deviceUniqueIdentifier + "\n");
  EXPECT_FALSE(first.deviceName.empty());
  EXPECT_FALSE(first.operatingSystem.empty());

  ScratchDirectory otherInstallation;
  EXPECT_NE(LoadDesktopIdentity(otherInstallation.Root()).deviceUniqueIdentifier, first.deviceUniqueIdentifier);
}

TEST(DesktopIdentity, AMalformedIdFileIsMovedAsideAndReplaced) {
  ScratchDirectory dir;
  dir.Write(kDeviceIdFileName, "not an id\n");
  // Set up before the load, because the warning is logged during it.
  LogCapture log;
  const DeviceIdentity identity = LoadDesktopIdentity(dir.Root());
  EXPECT_EQ(identity.deviceUniqueIdentifier.size(), 32u);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "malformed"), 1);
  EXPECT_EQ(dir.Read(std::string(kDeviceIdFileName) + ".corrupt-1"), "not an id\n");
  // The replacement was written to disk, so a second load reads it back and does not make another.
  EXPECT_EQ(LoadDesktopIdentity(dir.Root()).deviceUniqueIdentifier, identity.deviceUniqueIdentifier);
}

}  // namespace
}  // namespace tiptoe
