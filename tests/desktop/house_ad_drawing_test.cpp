#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "desktop/window/screenshot.h"
#include "platform/services/house_ad_card.h"
#include "platform/services/house_ads.h"
#include "testing/ui_test_driver.h"

namespace tiptoe::testing {
namespace {

// A house ad in a real window: the card covers the room and its button, the button under it
// takes no click, and the card's own close button does.
TEST_F(DesktopTest, AHouseAdCardDrawsOverTheGameAndTakesItsClicks) {
  HouseAdNetwork network({.loadSeconds = 0});
  std::unique_ptr<InterstitialAd> ad = network.CreateInterstitial("unit");
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  ad->LoadAd({});
  Frames(2);
  ASSERT_TRUE(ad->IsLoaded());
  const Vector2 gameButton = *UiScreenCentre("Canvas/Button");
  ad->Show();
  Frames(70);  // past the second before it can be closed

  const Screenshot shot = Capture();
  Status saved = WritePng(shot, std::filesystem::path(::testing::TempDir()) / "house_ad.png");
  ASSERT_TRUE(saved) << saved.error();
  const Color backdrop = shot.At(static_cast<int>(gameButton.x), static_cast<int>(gameButton.y));
  EXPECT_LT(backdrop.g, 0.2f) << "the game's green button is covered by the backdrop";

  auto* toggle = GameObject::Find("Toggler")->GetComponent<PanelToggle>();
  PushMouseButton(gameButton, true);
  Frames(1);
  PushMouseButton(gameButton, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 0);

  const Vector2 close = *UiScreenCentre("HouseAd/Card/Close");
  PushMouseButton(close, true);
  Frames(1);
  PushMouseButton(close, false);
  Frames(3);
  EXPECT_TRUE(closed);
  PushMouseButton(gameButton, true);
  Frames(1);
  PushMouseButton(gameButton, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 1) << "with the card gone the game's button works again";
}

}  // namespace
}  // namespace tiptoe::testing
