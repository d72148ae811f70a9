/*
 * Checks where canvas elements land on the screen and in what order they reach the renderer. A
 * parameterised test sets a resolution and one element's rect fields, then compares the computed
 * screen rectangle with one worked out by hand. The other tests cover nested scaling, an object
 * with no canvas above it and the captured render snapshot. The resolution is set before a
 * placement or snapshot is taken, because the expected pixels depend on it.
 */
#include <gtest/gtest.h>

#include "platform/render/render_scene.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_fixture.h"

namespace tiptoe {
namespace {

using testing::UiTest;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct LayoutCase {
  const char* what;
  int screenWidth, screenHeight;
  float match;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels, origin bottom-left
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its
// description instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.what; }

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CanvasScaling, PlacesElementsOnTheScreen) {
  const LayoutCase& c = GetParam();
  Screen::SetResolution(c.screenWidth, c.screenHeight);
  GameObject* canvas = MakeCanvas("HUD");
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
  // The position and size passed here do not matter, because the case overwrites the anchors,
  // pivot, position and size below.
  GameObject* e = Element(canvas, "E", {0, 0}, {0, 0});
  auto* rect = e->GetComponent<RectTransform>();
  rect->anchorMin = c.anchorMin;
  rect->anchorMax = c.anchorMax;
  rect->pivot = c.pivot;
  rect->anchoredPosition = c.anchoredPosition;
  rect->sizeDelta = c.sizeDelta;
  const auto placement = ComputeUiPlacement(*e);
  ASSERT_TRUE(placement);
  ExpectRect(placement->screenRect, c.expected);
}

constexpr float k23 = 2.0f / 3.0f;
const Vector2 kCentre{0.5f, 0.5f};

// The expected rectangles follow from the canvas scale, which is 1 at 1920 × 1080. At 1280 × 720
// it is 2/3, so a 30-unit margin becomes 20 pixels and a size delta of -60 insets a stretched
// element by 20 on each side. At 2560 × 1080, matching the height gives 1 and matching the width
// gives 2560 / 1920 = 4/3, which turns 300 × 90 into 400 × 120.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, CanvasScaling,
    ::testing::Values(
        LayoutCase{"reference size", 1920, 1080, 0.5f, kCentre, kCentre, kCentre, {0, 0}, {300, 100}, {810, 490, 300, 100}},
        LayoutCase{"720p shows two thirds", 1280, 720, 0.5f, kCentre, kCentre, kCentre, {0, 0}, {300, 100},
                   {640 - 100, 360 - 100 * k23 / 2, 200, 100 * k23}},
        LayoutCase{"corner anchor keeps its margin in canvas units", 1280, 720, 0.5f, {1, 0}, {1, 0}, {1, 0}, {-30, 30},
                   {150, 60}, {1280 - 20 - 100, 20, 100, 40}},
        LayoutCase{"stretched anchors follow the screen", 1280, 720, 0.5f, {0, 0}, {1, 1}, kCentre, {0, 0}, {-60, -60},
                   {20, 20, 1240, 680}},
        LayoutCase{"wide screen matching height", 2560, 1080, 1.0f, kCentre, kCentre, kCentre, {0, 0}, {300, 100},
                   {1130, 490, 300, 100}},
        LayoutCase{"wide screen matching width", 2560, 1080, 0.0f, kCentre, kCentre, kCentre, {0, 0}, {300, 90},
                   {1280 - 200, 540 - 60, 400, 120}}),
    [](const auto& instance) {
      std::string name = instance.param.what;
      // Spaces are not allowed in GoogleTest parameter names. The cast is needed because
      // std::isalnum is undefined for negative char values.
      for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(UiTest, ScaleMultipliesDownTheHierarchyAboutEachPivot) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* panel = Element(canvas, "Panel", {960, 540}, {800, 600});
  GameObject* child = Element(panel, "Child", {600, 300}, {100, 100});  // 200 right of the panel's centre
  // The 200-unit offset shrinks to 100, which puts the child's centre at x = 1060. Its combined
  // scale is 0.5 × 2 = 1, so it stays 100 wide and spans 1010 to 1110.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  child->transform().SetLocalScale({2, 2, 1});

  auto placement = ComputeUiPlacement(*child);
  ASSERT_TRUE(placement);
  // The panel halves the offset from its pivot; the child's own scale then restores its size.
  ExpectRect(placement->screenRect, {960 + 100 - 50, 540 - 50, 100, 100});
  EXPECT_TRUE(placement->shown);

  // An ancestor scaled to zero still gives a placement, but one that is not shown and has an empty
  // rectangle. An object outside a canvas gives no placement at all.
  panel->transform().SetLocalScale({0, 0, 1});
  placement = ComputeUiPlacement(*child);
  EXPECT_FALSE(placement->shown);
  EXPECT_TRUE(placement->screenRect.IsEmpty());
}

TEST_F(UiTest, ObjectsOutsideCanvasesAreNotUi) {
  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<RectTransform>();
  EXPECT_FALSE(ComputeUiPlacement(*loose));
}

TEST_F(UiTest, TheRenderSnapshotListsShownUiBackToFront) {
  // The canvas with the higher order is created first, so listing by creation order would put the
  // dialog ahead of the background and fail.
  GameObject* top = MakeCanvas("Top", 5);
  GameObject* bottom = MakeCanvas("Bottom", 0);
  Element(top, "Dialog", {960, 540}, {400, 300})->AddComponent<Image>()->sprite = "dialog";
  GameObject* back = Element(bottom, "Back", {960, 540}, {1920, 1080});
  back->AddComponent<Image>()->sprite = "back";
  GameObject* hidden = Element(bottom, "Hidden", {100, 100}, {50, 50});
  hidden->AddComponent<Image>()->sprite = "hidden";
  hidden->transform().SetLocalScale({0, 0, 0});
  auto* label = Element(back, "Label", {960, 540}, {300, 50})->AddComponent<Text>();
  label->text = "Level 1";
  label->fontSize = 30;
  Screen::SetResolution(1280, 720);

  const RenderSnapshot snapshot = CaptureRenderScene();
  ASSERT_EQ(snapshot.ui.size(), 3u);
  EXPECT_EQ(snapshot.ui[0].sprite, "back");
  EXPECT_EQ(snapshot.ui[1].text, "Level 1");
  EXPECT_NEAR(snapshot.ui[1].fontSize, 20, 0.01f);
  EXPECT_EQ(snapshot.ui[2].sprite, "dialog");
}

}  // namespace
}  // namespace tiptoe
