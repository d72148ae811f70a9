#pragma once
// The outside services of the run, installed once at start-up (boot reads the settings and picks
// the implementations; tests install fakes with ScopedServices). Until something is installed,
// each service has a working embedded default: a local backend kept in memory, a freshly made
// device identity, a local game-services account, house ads with the default settings, no Java
// bridge and no clipboard.

#include <memory>
#include <string>

#include "platform/services/ad_network.h"
#include "platform/services/backend_client.h"
#include "platform/services/clipboard.h"
#include "platform/services/device_identity.h"
#include "platform/services/game_services_user.h"
#include "platform/services/java_bridge.h"

namespace tiptoe {

// What the backend manager takes from the settings.
struct BackendConfig {
  std::string titleId = "tiptoe";
  std::string userName = "TESTUSER";
  std::string userPassword;  // never logged; not needed by any backend the game ships
  // The custom login identifier; empty means the installation's device id.
  std::string customId;
};

// What the advertising manager takes from the settings.
struct AdsConfig {
  std::string interstitialAdId;
  std::string bannerAdId;
  std::string rewardedAdId;
  std::string secondServiceGameId;
};

class Services {
 public:
  static BackendClient& Backend();
  static void InstallBackend(std::unique_ptr<BackendClient> backend);

  static const DeviceIdentity& Device();
  static void SetDevice(DeviceIdentity device);

  static GameServicesUser& GameServices();
  static void InstallGameServices(std::unique_ptr<GameServicesUser> user);

  static MobileAdNetwork& FirstAdNetwork();
  static void InstallFirstAdNetwork(std::unique_ptr<MobileAdNetwork> network);
  static VideoAdService& SecondAdService();
  static void InstallSecondAdService(std::unique_ptr<VideoAdService> service);

  // Null where there is none.
  static JavaBridge* Bridge();
  static void InstallBridge(std::unique_ptr<JavaBridge> bridge);
  static Clipboard* SystemClipboard();
  static void InstallClipboard(std::unique_ptr<Clipboard> clipboard);

  static const BackendConfig& Backends();
  static void SetBackendConfig(BackendConfig config);
  static const AdsConfig& Ads();
  static void SetAdsConfig(AdsConfig config);

  // Drops everything installed: the embedded defaults come back.
  static void Reset();
};

// Puts the embedded defaults in place for the scope (install fakes inside it) and restores what
// was installed before when it ends.
class ScopedServices {
 public:
  ScopedServices();
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace tiptoe
