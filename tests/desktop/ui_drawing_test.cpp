/*
 * Checks the steps that turn interface elements into quads, and the choice of lights for a frame
 * and for a single mesh, by looking at the computed data instead of at pixels. Sprite names become
 * shapes, text becomes glyph quads laid out in a rectangle, and both end up in one list of quads
 * in drawing order. The text tests share a fixture that opens the default font; the light and
 * sprite tests need no font.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/render/font_cache.h"
#include "desktop/render/light_selection.h"
#include "desktop/render/sprite_shapes.h"
#include "desktop/render/text_layout.h"
#include "desktop/render/ui_batch.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

TEST(SpriteShapes, NamesMapOntoShapesByWholeNameThenByWordThenToARoundedPanel) {
  struct Case {
    const char* name;
    SpriteShape shape;
  };
  const Case cases[] = {
      {"", SpriteShape::Rect},
      {"Knob", SpriteShape::Circle},
      {"UISprite", SpriteShape::RoundedRect},
      {"CloseButton", SpriteShape::Cross},
      {"close_btn", SpriteShape::Cross},
      {"BulbOn", SpriteShape::Bulb},
      {"LightBulbButton", SpriteShape::Bulb},
      {"BackArrow", SpriteShape::Triangle},
      {"TimerRing", SpriteShape::Ring},
      {"SettingsIcon", SpriteShape::Gear},
      {"popup", SpriteShape::RoundedRect},  // "up" is a word only on its own
      {"ScreenVignette", SpriteShape::Vignette},
      {"Something", SpriteShape::RoundedRect},
  };
  // An exact name wins first, as with "Knob"; otherwise the name's words are tried, so "close_btn"
  // and "CloseButton" both give the cross. A name that matches nothing gets the rounded panel, and
  // an empty one a plain rectangle.
  for (const Case& c : cases) EXPECT_EQ(StyleForSprite(c.name).shape, c.shape) << c.name;
  EXPECT_EQ(StyleForSprite("BackArrow").quarterTurns, 2) << "pointing left";
  // Words are lowercased and split at underscores, before digits and at capitals. A run of
  // capitals gives its last letter to the next word, so "UIPanel" is "ui" and "panel", not "uip"
  // and "anel".
  EXPECT_THAT(SpriteNameWords("UIPanel_Main2"), ElementsAre("ui", "panel", "main", "2"));
}

TEST(LightSelection, TheBrightestMoonAndTheLampsNearestTheCameraAreKeptUpToTheLimit) {
  std::vector<LightInstance> lights;
  const int lamps = kMaxPointLights + 4;
  for (int i = 0; i < lamps; ++i) {
    LightInstance lamp;
    lamp.position = {static_cast<float>(i) * 10, 0, 0};
    lamp.range = 5;
    lights.push_back(lamp);
  }
  LightInstance dim, bright;
  dim.type = bright.type = LightType::Directional;
  dim.intensity = 0.2f;
  // Twice unit length on purpose: the selection must hand back a normalised direction. It is added
  // after the dim light, so taking the first directional light would fail.
  bright.direction = {0, -2, 0};
  lights.push_back(dim);
  lights.push_back(bright);
  LightInstance off;
  off.intensity = 0;
  lights.insert(lights.begin(), off);

  const float last = static_cast<float>(lamps - 1) * 10;
  // The nearest lamp is 8 away with a range of only 5, so distance to the camera decides here, not
  // whether the lamp's light reaches it.
  const SelectedLights chosen = SelectLights(lights, {last + 8, 0, 0});  // beside the last lamp
  ASSERT_TRUE(chosen.hasDirectional);
  EXPECT_EQ(chosen.direction, Vector3(0, -1, 0));
  ASSERT_EQ(chosen.points.size(), static_cast<std::size_t>(kMaxPointLights));
  EXPECT_EQ(chosen.points.front().position.x, last);
  // The camera stands at the high end of the row, so the four lamps over the limit, at x = 0, 10,
  // 20 and 30, are the ones dropped.
  for (const LightInstance& l : chosen.points) EXPECT_GE(l.position.x, 40) << "the far lamps are left out";
}

TEST(LightSelection, AMeshGetsOnlyTheLampsThatReachItStrongestFirst) {
  auto lamp = [](float x, float range, float intensity) {
    LightInstance l;
    l.position = {x, 0, 0};
    l.range = range;
    l.intensity = intensity;
    return l;
  };
  // Lamps at x = 0 (near, dim), 3 (nearer, bright), 20 (out of reach), 6 (at the edge of reach).
  const std::vector<LightInstance> points = {lamp(0, 10, 0.3f), lamp(3, 10, 1), lamp(20, 5, 5), lamp(6, 4.5f, 1)};
  struct Case {
    const char* what;
    Vector3 centre;
    float radius;
    MeshLights expected;
  };
  const Case cases[] = {
      {"a small mesh beside the bright lamp", {2, 0, 0}, 0.5f, {1, 0, 3, -1}},
      {"a mesh far from every lamp", {0, 50, 0}, 1, {-1, -1, -1, -1}},
      {"a long wall that reaches the far bright lamp", {14, 0, 0}, 2, {2, 1, -1, -1}},
      {"the rim of a lamp's reach counts as out", {10.5f, 0, 0}, 0, {1, -1, -1, -1}},
  };
  // A lamp counts when its distance to the centre is less than its range plus the mesh's radius.
  // For the wall at x = 14 with radius 2, lamp 1 is 11 away against 12 and lamp 2 is 6 away
  // against 7, so both count; lamp 3 is 8 away against 6.5 and does not. The result holds indices
  // into the lamp list, with -1 in unused slots.
  for (const Case& c : cases) EXPECT_EQ(LightsReaching(points, c.centre, c.radius), c.expected) << c.what;

  // More lamps than a mesh takes: the strongest four stay.
  std::vector<LightInstance> many;
  for (int i = 0; i < 6; ++i) many.push_back(lamp(0, 10, static_cast<float>(i + 1)));
  // All six share one place and range, so intensity alone ranks them; indices 0 and 1, the
  // weakest, fall out.
  EXPECT_EQ(LightsReaching(many, {0, 0, 0}, 1), (MeshLights{5, 4, 3, 2}));
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips the test instead of failing it on a machine without the font.
    if (Status font = fonts.Open(kDefaultFontFile); !font) GTEST_SKIP() << font.error();
  }
  // Left and Right read the first and last glyph, so they give a text's edges only for a single
  // line with at least one quad.
  static float Left(const TextLayout& t) { return t.quads.front().rect.x; }
  static float Right(const TextLayout& t) { return t.quads.back().rect.xMax(); }
  FontCache fonts;
};

TEST_F(TextTest, AlignmentPlacesTheLineInItsRectangle) {
  const Rect box{100, 100, 400, 100};
  const TextLayout left = LayoutText(fonts, "Play", box, 30, TextAnchor::UpperLeft, {});
  const TextLayout centre = LayoutText(fonts, "Play", box, 30, TextAnchor::MiddleCenter, {});
  const TextLayout right = LayoutText(fonts, "Play", box, 30, TextAnchor::LowerRight, {});
  ASSERT_EQ(left.quads.size(), 4u);
  EXPECT_NEAR(Left(left), 100, 3);
  EXPECT_NEAR(Right(right), 500, 3);
  // The gap on the left, less the gap on the right, is near zero when the line is centred. The box
  // spans 100 to 500 across and 100 to 200 upwards, as y grows towards the top.
  EXPECT_NEAR((Left(centre) - 100) - (500 - Right(centre)), 0, 3);
  EXPECT_NEAR(left.quads[0].rect.yMax(), 200, 3) << "upper: the ascent touches the top";
  EXPECT_GT(right.quads[0].rect.y, 100 - 10);
  EXPECT_LT(right.quads[0].rect.y, 110);
  EXPECT_GT(centre.end.y, left.end.y - 60);
}

TEST_F(TextTest, LongLinesWrapAtSpacesAndNewlinesBreak) {
  const TextLayout wrapped = LayoutText(fonts, "sneak past the sleeping guard", {0, 0, 120, 400}, 20, TextAnchor::UpperLeft, {});
  EXPECT_GT(wrapped.lines, 1);
  for (const GlyphQuad& q : wrapped.quads) EXPECT_LE(q.rect.xMax(), 121);
  // The empty line between the two newlines counts: a, b, nothing, c.
  EXPECT_EQ(LayoutText(fonts, "a\nb\n\nc", {0, 0, 500, 400}, 20, TextAnchor::UpperLeft, {}).lines, 4);
}

TEST_F(TextTest, ColourTagsColourTheirCharactersAndOtherTagsAreDropped) {
  const Color white{1, 1, 1, 0.5f};
  const std::vector<StyledChar> chars = ParseRichText("<b>a</b><color=#ff0000>b</color><color=yellow>c</color><x>", white);
  ASSERT_EQ(chars.size(), 6u);  // a, b, c and the unknown tag as written
  EXPECT_EQ(chars[0].colour, white);
  // A colour tag without an alpha of its own keeps the alpha of the base colour.
  EXPECT_EQ(chars[1].colour, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(chars[2].codePoint, U'c');
  EXPECT_EQ(chars[3].codePoint, U'<');
  // Index 1 is the second character, not the second byte, although the first takes two bytes in
  // UTF-8.
  EXPECT_EQ(ParseRichText("é€", white)[1].codePoint, U'€');
}

TEST_F(TextTest, TheCaretSitsAfterTheTypedText) {
  std::vector<UiQuad> quads;
  AppendCaret(fonts, {{10, 10, 300, 40}, "", 20, TextAnchor::MiddleLeft, {}}, quads);
  AppendCaret(fonts, {{10, 10, 300, 40}, "name", 20, TextAnchor::MiddleLeft, {}}, quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].rect[0], 11, 1);
  // Both carets go into the same list, so the second, after "name", must stand well to the right
  // of the one in the empty field.
  EXPECT_GT(quads[1].rect[0], quads[0].rect[0] + 30);
  EXPECT_GT(quads[1].rect[3], 15) << "as tall as the font";
}

TEST_F(TextTest, ImagesCarryTheirShapeFillAndColourAndInvisibleOnesAreSkipped) {
  UiElement timer;
  timer.screenRect = {0, 0, 100, 50};
  timer.color = {1, 0, 0, 0.5f};
  timer.sprite = "TimerRing";
  timer.fillMethod = FillMethod::Radial360;
  timer.fillAmount = 0.25f;
  timer.fillOrigin = 2;
  UiElement hidden = timer;
  hidden.color.a = 0;
  UiElement label;
  label.kind = UiElement::Kind::Text;
  label.text = "ab";
  label.screenRect = {0, 0, 100, 50};
  std::vector<UiQuad> quads;
  const UiElement elements[] = {timer, hidden, label};
  AppendUiElements(fonts, elements, quads);
  // One quad for the ring, none for the fully transparent copy and one for each of the label's two
  // letters.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].shape[0], static_cast<float>(SpriteShape::Ring));
  // The quad stores the fill method as its enumerator plus one, so any reader of fill[0] must
  // allow for that shift.
  EXPECT_EQ(quads[0].fill[0], static_cast<float>(FillMethod::Radial360) + 1);
  EXPECT_EQ(quads[0].fill[1], 0.25f);
  EXPECT_EQ(quads[0].fill[2], 2);
  EXPECT_EQ(quads[0].colour[3], 0.5f);
  EXPECT_EQ(quads[1].shape[0], kGlyphShapeCode);
}

// Uses its own cache instead of the text fixture, so it runs even where the default font is not
// installed.
TEST(FontCacheOpening, AMissingFontSaysWhichFileAndWhatToInstall) {
  FontCache fonts;
  Status font = fonts.Open("/nowhere/Font.ttf");
  EXPECT_FALSE(font);
  EXPECT_EQ(font.error(), "the UI font /nowhere/Font.ttf is missing (install fonts-dejavu-core, or point the font option at a .ttf file)");
}

}  // namespace
}  // namespace tiptoe
