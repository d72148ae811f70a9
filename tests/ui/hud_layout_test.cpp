/*
 * Measures the HUD of a fixture level at several screen sizes. SetUp loads the scene file, sets
 * the resolution and opens all panels at once; the tests then compute placements without stepping
 * a frame, so nothing animates and the sizes set there are the ones measured. One test keeps
 * graphics inside the screen, the other keeps buttons clear of their neighbours within each listed
 * group.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_content.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

// Found beside this source file through __FILE__, so the sources must still be at the path they
// were compiled from.
const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "hud_level.json";

// The groups whose parts sit side by side: no button may overlap anything beside it.
const char* const kGroups[] = {"HUD/vUi",
                               "HUD/PlayerCanvas",
                               "HUD/ObjectivePannel/Box",
                               "HUD/HintPanel1/Box",
                               "HUD/InventoryPannel/Box",
                               "HUD/DialoguePannel/Box",
                               "HUD/WatchVideoPannel/Box",
                               "HUD/LevelCompletePannel/Box",
                               "HUD/LevelFailedPannel/Box",
                               "HUD/PausePannel",
                               "HUD/lockUIPanel",
                               "HUD/TvBox"};

// The screen rectangle covered by the shown graphics of an object and everything below it.
std::optional<Rect> Covered(const GameObject& object) {
  // Stays empty until a shown graphic is met, so an object that draws nothing yields no rectangle
  // rather than one at the origin.
  std::optional<Rect> covered;
  auto add = [&](const GameObject& o) {
    if (!o.GetComponent<Graphic>()) return;
    const auto placement = ComputeUiPlacement(o);
    if (!placement || !placement->shown || placement->screenRect.IsEmpty()) return;
    const Rect& r = placement->screenRect;
    // Grows to the box around both. Corners (0,0)-(10,10) and (20,5)-(30,15) give (0,0)-(30,15),
    // so the gap between them counts as covered.
    covered = covered ? Rect::FromCorners(glm::min(covered->min(), r.min()), glm::max(covered->max(), r.max())) : r;
  };
  std::vector<const GameObject*> stack = {&object};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // An inactive object hides its whole subtree, so its children are not pushed. An active one
    // without a graphic is still walked, as its children may draw.
    if (!o->activeSelf()) continue;
    add(*o);
    for (int i = 0; i < o->transform().childCount(); ++i) stack.push_back(o->transform().GetChild(i)->gameObject());
  }
  return covered;
}

// True when the rectangles share more than the slack on both axes. With a spanning x 0 to 100, b
// starting at 100 fails 100.5 < 100 and is no overlap, while b starting at 99 passes 99.5 < 100.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // shared edges are not overlaps
  return a.xMin() + kSlack < b.xMax() && b.xMin() + kSlack < a.xMax() && a.yMin() + kSlack < b.yMax() &&
         b.yMin() + kSlack < a.yMax();
}

// The parameter is the screen's width and height in pixels; each test runs once per size.
class HudLayout : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  Engine engine;
  LogCapture log;
  Scene* scene = nullptr;

  void SetUp() override {
    InstallGameContent(engine, TIPTOE_CONTENT_DIR);
    SceneFileOptions options;
    options.contentRoot = TIPTOE_CONTENT_DIR;
    ASSERT_TRUE(LoadSceneFile(kFixture, options).ok());
    scene = &engine.world().ActiveScene();
    // Must come before any placement is computed, since the screen rectangles depend on the
    // resolution.
    Screen::SetResolution(GetParam().first, GetParam().second);
    // Everything shown at once, at its open size: each group is checked on its own.
    for (GameObject* o : scene->AllObjects()) {
      if (!o->transform().IsChildOf(scene->FindByPath("HUD")->transform())) continue;
      o->SetActive(true);
      o->transform().SetLocalScale({1, 1, 1});
    }
    // This box is measured at 0.7, not full size. It has to follow the loop, which sets all scales
    // to 1.
    scene->FindByPath("HUD/InventoryPannel/Box")->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    // The failed panel shows its message in place of the statistics, as the template has it.
    scene->FindByPath("HUD/LevelFailedPannel/Box/Stats")->SetActive(false);
    for (const char* counter : {"Score", "ScoreText", "Cash", "CashText"})
      scene->FindByPath(std::string("HUD/LevelFailedPannel/Box/") + counter)->SetActive(false);
    scene->FindByPath("HUD/LevelFailedPannel/Box/Next")->SetActive(false);
    // Like the parts switched off above, the message must go after the loop has activated
    // everything, or it would count as a neighbour in the overlap test.
    scene->FindByPath("HUD/LevelCompletePannel/Box/Message")->SetActive(false);
  }
};

TEST_P(HudLayout, EveryPartOfTheHudIsOnTheScreen) {
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (GameObject* o : scene->AllObjects()) {
    if (!o->GetComponent<Graphic>() || !o->transform().IsChildOf(scene->FindByPath("HUD")->transform())) continue;
    const auto placement = ComputeUiPlacement(*o);
    ASSERT_TRUE(placement);
    const Rect& r = placement->screenRect;
    // Half a pixel of tolerance absorbs rounding in the layout arithmetic.
    EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.xMax() + 0.5f &&
                r.yMax() <= screen.yMax() + 0.5f)
        << o->Path() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

// Compares the direct children of each group in pairs, each child standing for all it shows,
// subtree included.
TEST_P(HudLayout, NoButtonOverlapsWhatIsBesideIt) {
  for (const char* group : kGroups) {
    GameObject* parent = scene->FindByPath(group);
    ASSERT_NE(parent, nullptr) << group;
    std::vector<std::pair<GameObject*, Rect>> parts;
    for (int i = 0; i < parent->transform().childCount(); ++i) {
      GameObject* child = parent->transform().GetChild(i)->gameObject();
      // Children that show nothing are left out and cannot collide.
      if (auto covered = Covered(*child)) parts.emplace_back(child, *covered);
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        // Two parts without a button may overlap, such as a label on its background. Only the
        // child's own Button counts, so buttons nested deeper need their parent listed in kGroups.
        const bool buttons = parts[i].first->GetComponent<Button>() || parts[j].first->GetComponent<Button>();
        if (buttons) {
          EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
              << parts[i].first->Path() << " and " << parts[j].first->Path();
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{480, 854},
                                           std::pair{2400, 1080}),
                         [](const auto& instance) {
                           // gtest allows just letters, digits and underscores in these names and
                           // they must be unique, hence 1920x1080 with a plain x.
                           return std::to_string(instance.param.first) + "x" + std::to_string(instance.param.second);
                         });

}  // namespace
}  // namespace tiptoe
