/*
 * Checks that settings decide which backend and ads are installed, and that bad values are refused
 * with a message naming the setting. With() turns a map of environment values into Settings
 * through the real loader. The first test hands these to CheckServiceSettings, while the second
 * installs services three times over one directory and probes each set with a login and a
 * readiness question. Answers arrive only when the engine runs a frame.
 */
#include "services/service_setup.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/services/services.h"
#include "platform/settings/settings_loader.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

// The game's settings with these environment values over the defaults.
Settings With(std::map<std::string, std::string> values) {
  Result<Settings> loaded = LoadSettings(std::nullopt, [values](const std::string& name) -> std::optional<std::string> {
    // A name missing from the map yields no value, so its default stands and the process's own
    // environment is not consulted here.
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_TRUE(loaded.ok()) << loaded.error();
  return *loaded;
}

TEST(ServiceSetup, UnknownModesAndOutOfRangeLoadTimesAreRefusedNamingTheSetting) {
  struct Case {
    std::map<std::string, std::string> values;
    std::string error;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"TIPTOE_BACKEND__MODE", "offline"}, {"TIPTOE_ADS__MODE", "none"}}, ""},
      {{{"TIPTOE_BACKEND__MODE", "cloud"}}, "Setting backend.mode must be local, offline or http, not 'cloud'"},
      {{{"TIPTOE_ADS__MODE", "loud"}}, "Setting ads.mode must be house or none, not 'loud'"},
      // The request timeout's range is its setting's own, as --list-settings and the loader state it.
      {{{"TIPTOE_BACKEND__TIMEOUT_SECONDS", "300"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckServiceSettings(With(c.values)), c.error);
  // A load time out of its range stops the settings themselves.
  Result<Settings> negative = LoadSettings(std::nullopt, [](const std::string& name) -> std::optional<std::string> {
    // The setting's path comes back in the error as ads.second.load_seconds: the prefix is
    // dropped, each double underscore becomes a dot and single ones stay. The loader is called
    // directly because With() expects it to succeed.
    if (name == "TIPTOE_ADS__SECOND__LOAD_SECONDS") return "-1";
    return std::nullopt;
  });
  EXPECT_FALSE(negative.ok());
  EXPECT_NE(negative.error().find("ads.second.load_seconds"), std::string::npos) << negative.error();
}

TEST(ServiceSetup, TheSettingsChooseTheBackendAndTheAdsAndTheIdentityIsKeptInTheDataDirectory) {
  ScopedServices services;
  ScratchDirectory dir;
  Engine engine;
  LogCapture quiet;
  auto loginError = [&]() -> std::optional<BackendErrorCode> {
    std::optional<BackendErrorCode> code;
    bool answered = false;
    Services::Backend().LoginWithCustomId({.TitleId = "tiptoe", .CustomId = "someone"},
                                          [&](const LoginResult&) { answered = true; },
                                          [&](const BackendError& e) {
                                            answered = true;
                                            code = e.code;
                                          });
    engine.Step(1.0 / 60);
    // Without this check a login that was never answered would look like a success, as both leave
    // the code empty.
    EXPECT_TRUE(answered);
    return code;
  };

  InstallServices(With({{"TIPTOE_BACKEND__TITLE_ID", "tiptoe-test"}, {"TIPTOE_ADS__BANNER_AD_ID", "unit-9"}}), dir.Root());
  EXPECT_EQ(loginError(), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(dir / "backend.sqlite3"));
  // Only the first 32 characters of the file are the identifier, so whatever follows them is
  // ignored.
  EXPECT_EQ(Services::Device().deviceUniqueIdentifier, dir.Read("device-id").substr(0, 32));
  EXPECT_EQ(Services::Backends().titleId, "tiptoe-test");
  EXPECT_EQ(Services::Ads().bannerAdId, "unit-9");
  Services::SecondAdService().Initialize("game");
  engine.RunFor(0.6);
  EXPECT_TRUE(Services::SecondAdService().IsReady("rewardedVideo")) << "house ads fill by default";

  InstallServices(With({{"TIPTOE_BACKEND__MODE", "offline"}, {"TIPTOE_ADS__MODE", "none"}}), dir.Root());
  EXPECT_EQ(loginError(), BackendErrorCode::ServiceUnavailable);
  Services::SecondAdService().Initialize("game");
  // Waits as long as the house ads needed above, so the refusal is not just a question asked too
  // early.
  engine.RunFor(0.6);
  EXPECT_FALSE(Services::SecondAdService().IsReady("rewardedVideo"));

  InstallServices(With({{"TIPTOE_BACKEND__MODE", "local"}, {"TIPTOE_BACKEND__DATABASE", (dir / "elsewhere.db").string()}}),
                  dir.Root());
  EXPECT_EQ(loginError(), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere.db"));
}

}  // namespace
}  // namespace tiptoe
