/*
 * Keeps one process-wide set of services and settings in a function-local static. The getters for
 * the backend, device, account and ad services create a default on first use and keep it.
 * Installing a replacement destroys the old object, so references taken earlier become invalid.
 * ScopedServices moves the whole set aside and later puts it back.
 */
#include "platform/services/services.h"

#include "platform/services/house_ads.h"
#include "platform/services/local_backend.h"

namespace tiptoe {
namespace {

struct Installed {
  std::unique_ptr<BackendClient> backend;
  std::unique_ptr<DeviceIdentity> device;
  std::unique_ptr<GameServicesUser> gameServices;
  std::unique_ptr<MobileAdNetwork> firstAds;
  std::unique_ptr<VideoAdService> secondAds;
  std::unique_ptr<JavaBridge> bridge;
  std::unique_ptr<Clipboard> clipboard;
  BackendConfig backendConfig;
  AdsConfig adsConfig;
};

Installed& Current() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static Installed installed;
  return installed;
}

}  // namespace

BackendClient& Services::Backend() {
  Installed& s = Current();
  // The data lives only as long as this object: installing another backend or calling Reset loses
  // it.
  if (!s.backend) s.backend = std::make_unique<LocalBackend>(":memory:");
  return *s.backend;
}
void Services::InstallBackend(std::unique_ptr<BackendClient> backend) { Current().backend = std::move(backend); }

const DeviceIdentity& Services::Device() {
  Installed& s = Current();
  if (!s.device)
    s.device = std::make_unique<DeviceIdentity>(DeviceIdentity{NewDeviceId(), HostName(), OperatingSystemText()});
  return *s.device;
}
void Services::SetDevice(DeviceIdentity device) { Current().device = std::make_unique<DeviceIdentity>(std::move(device)); }

GameServicesUser& Services::GameServices() {
  Installed& s = Current();
  // Device() makes and keeps an identity if none is set. A later SetDevice does not rebuild an
  // account already made here, so set the device first.
  if (!s.gameServices) s.gameServices = std::make_unique<LocalGameServicesUser>(Device().deviceUniqueIdentifier, true);
  return *s.gameServices;
}
void Services::InstallGameServices(std::unique_ptr<GameServicesUser> user) { Current().gameServices = std::move(user); }

MobileAdNetwork& Services::FirstAdNetwork() {
  Installed& s = Current();
  if (!s.firstAds) s.firstAds = std::make_unique<HouseAdNetwork>();
  return *s.firstAds;
}
void Services::InstallFirstAdNetwork(std::unique_ptr<MobileAdNetwork> network) { Current().firstAds = std::move(network); }

VideoAdService& Services::SecondAdService() {
  Installed& s = Current();
  if (!s.secondAds) s.secondAds = std::make_unique<HouseVideoAds>();
  return *s.secondAds;
}
void Services::InstallSecondAdService(std::unique_ptr<VideoAdService> service) { Current().secondAds = std::move(service); }

// Unlike the getters above, this one makes no default, so callers must check for null.
JavaBridge* Services::Bridge() { return Current().bridge.get(); }
void Services::InstallBridge(std::unique_ptr<JavaBridge> bridge) { Current().bridge = std::move(bridge); }
Clipboard* Services::SystemClipboard() { return Current().clipboard.get(); }
void Services::InstallClipboard(std::unique_ptr<Clipboard> clipboard) { Current().clipboard = std::move(clipboard); }

const BackendConfig& Services::Backends() { return Current().backendConfig; }
void Services::SetBackendConfig(BackendConfig config) { Current().backendConfig = std::move(config); }
const AdsConfig& Services::Ads() { return Current().adsConfig; }
void Services::SetAdsConfig(AdsConfig config) { Current().adsConfig = std::move(config); }

void Services::Reset() { Current() = Installed{}; }

struct ScopedServices::Saved {
  Installed installed;
};

ScopedServices::ScopedServices() : saved_(std::make_unique<Saved>()) {
  saved_->installed = std::move(Current());
  // Moving leaves the pointers null but the config strings unspecified; assigning a fresh
  // Installed brings back defaults such as the titleId "tiptoe".
  Current() = Installed{};
}

// Destroys whatever was installed inside the scope. Nested scopes must end in reverse order, or
// the wrong set is left in place.
ScopedServices::~ScopedServices() { Current() = std::move(saved_->installed); }

}  // namespace tiptoe
