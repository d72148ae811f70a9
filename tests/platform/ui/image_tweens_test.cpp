/*
 * Runs fill and fade tweens on images by stepping an engine, and checks the values midway, at the
 * end, and after the target is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image_tweens.h"

namespace tiptoe {
namespace {

TEST(ImageTweens, FillAmountAndFadeGlideToTheirTargetsAndCrossFadeTogether) {
  Engine engine;
  auto* bar = GameObject::Create("Bar")->AddComponent<Image>();
  auto* from = GameObject::Create("From")->AddComponent<Image>();
  auto* to = GameObject::Create("To")->AddComponent<Image>();
  bar->fillAmount = 0;
  to->color.a = 0;
  // The ease is set to linear because the halfway checks need value and time to advance in step.
  Tweens::FillAmount(bar, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(from, 0.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(to, 1.0f, 1.0f).SetEase(Ease::Linear);
  engine.RunFor(0.5, 0.01);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
  EXPECT_NEAR(from->color.a + to->color.a, 1.0f, 1e-4);  // a cross-fade keeps the sum
  // This passes the one-second mark, at 1.1 s, so the values must stop exactly on their targets.
  engine.RunFor(0.6, 0.01);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(from->color.a, 0.0f);
  EXPECT_FLOAT_EQ(to->color.a, 1.0f);
}

TEST(ImageTweens, AFillTweenOnADestroyedImageEndsSilently) {
  Engine engine;
  GameObject* holder = GameObject::Create("Bar");
  auto* bar = holder->AddComponent<Image>();
  TweenHandle fill = Tweens::FillAmount(bar, 1.0f, 1.0f);
  engine.Step(0.1);
  // The image goes with its holder while the tween is still running.
  Object::Destroy(holder);
  engine.RunFor(1.0);
  EXPECT_FALSE(fill.IsActive());
}

}  // namespace
}  // namespace tiptoe
