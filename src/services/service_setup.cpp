/*
 * Turns the settings into the backend, the game services and the two ad services that the rest of
 * the game reaches through Services. CheckServiceSettings has to pass first, because the install
 * step doesn't reject a bad mode: MakeBackend takes whatever isn't offline or http as local, and
 * an ads mode other than none gets house ads. The device identity is loaded before the rest, since
 * its identifier also names the game services user.
 */
#include "services/service_setup.h"

#include <exception>

#include "platform/log/debug_log.h"
#include "platform/services/house_ads.h"
#include "platform/services/http_backend_client.h"
#include "platform/services/local_backend.h"
#include "platform/services/no_ads.h"
#include "platform/services/services.h"
#include "platform/services/unreachable_backend.h"
#include "services/monetization_manager.h"

namespace tiptoe {
namespace {

// The prefix picks the ad service: "ads.first" reads ads.first.fills, ads.first.load_seconds and
// ads.first.fails_to_show, so the two services can be made to behave differently.
HouseAdSettings HouseSettings(const Settings& settings, const std::string& prefix) {
  return {.fills = settings.GetBool(prefix + ".fills"),
          .loadSeconds = settings.GetFloat(prefix + ".load_seconds"),
          .failsToShow = settings.GetBool(prefix + ".fails_to_show")};
}

// Gives back a backend even when the local database fails to open: the exception ends here and an
// UnreachableBackend takes its place, so start-up goes on.
std::unique_ptr<BackendClient> MakeBackend(const Settings& settings, const std::filesystem::path& dataDir) {
  const std::string& mode = settings.GetString("backend.mode");
  if (mode == "offline") return std::make_unique<UnreachableBackend>("The game is offline (backend.mode = offline)");
  if (mode == "http") {
    return std::make_unique<HttpBackendClient>(
        HttpBackendOptions{settings.GetString("backend.url"), settings.GetFloat("backend.timeout_seconds")});
  }
  // A configured path is used as it stands, not joined to `dataDir`; only an empty setting puts
  // the file there under its default name.
  std::filesystem::path file = settings.GetString("backend.database");
  if (file.empty()) file = dataDir / LocalBackend::kFileName;
  try {
    return std::make_unique<LocalBackend>(file);
  } catch (const std::exception& e) {
    // The game still plays: its progress stays in the local store.
    Debug::LogError(std::string(e.what()) + "; the game runs offline");
    return std::make_unique<UnreachableBackend>("The local backend could not be opened");
  }
}

}  // namespace

std::string CheckServiceSettings(const Settings& settings) {
  const std::string& backend = settings.GetString("backend.mode");
  if (backend != "local" && backend != "offline" && backend != "http")
    return "Setting backend.mode must be local, offline or http, not '" + backend + "'";
  const std::string& url = settings.GetString("backend.url");
  if (backend == "http" && url.rfind("http://", 0) != 0)
    return "Setting backend.url must be an http:// address, not '" + url + "'";
  const std::string& ads = settings.GetString("ads.mode");
  if (ads != "house" && ads != "none") return "Setting ads.mode must be house or none, not '" + ads + "'";
  return {};
}

void InstallServices(const Settings& settings, const std::filesystem::path& dataDir) {
  const DeviceIdentity device = LoadDesktopIdentity(dataDir);
  Services::SetDevice(device);
  Services::InstallGameServices(
      std::make_unique<LocalGameServicesUser>(device.deviceUniqueIdentifier, settings.GetBool("backend.game_services")));
  Services::InstallBackend(MakeBackend(settings, dataDir));
  Services::SetBackendConfig({.titleId = settings.GetString("backend.title_id"),
                              .userName = settings.GetString("backend.user_name"),
                              .userPassword = settings.GetString("backend.user_password"),
                              .customId = settings.GetString("backend.custom_id")});
  if (settings.GetString("ads.mode") == "none") {
    Services::InstallFirstAdNetwork(std::make_unique<NoAdNetwork>());
    Services::InstallSecondAdService(std::make_unique<NoVideoAds>());
  } else {
    Services::InstallFirstAdNetwork(std::make_unique<HouseAdNetwork>(HouseSettings(settings, "ads.first")));
    // The rewarded placement id comes from MonetizationManager's constant, so the id is spelled in
    // one place.
    Services::InstallSecondAdService(std::make_unique<HouseVideoAds>(
        HouseSettings(settings, "ads.second"), std::vector<std::string>{"", MonetizationManager::RewardedPlacementId}));
  }
  Services::SetAdsConfig({.interstitialAdId = settings.GetString("ads.interstitial_ad_id"),
                          .bannerAdId = settings.GetString("ads.banner_ad_id"),
                          .rewardedAdId = settings.GetString("ads.rewarded_ad_id"),
                          .secondServiceGameId = settings.GetString("ads.second_service_game_id")});
  // This names the mode that was asked for: after a failed open it still says local, and the error
  // logged by MakeBackend tells the difference.
  Debug::Log("Services: backend " + settings.GetString("backend.mode") + ", ads " + settings.GetString("ads.mode"));
}

}  // namespace tiptoe
