/*
 * Plays a one-shot burst and a looping emitter through engine time and checks particle counts,
 * movement, fading and the end of playing. Settings come before Play, which emits the burst at
 * once; RunFor then ages the particles.
 */
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"

namespace tiptoe {
namespace {

TEST(ParticleSystem, AFlashBurstsFadesAndEnds) {
  Engine engine;
  auto* flash = GameObject::Create("Flash")->AddComponent<ParticleSystem>();
  flash->transform().SetPosition({2, 1, 0});
  flash->burstCount = 12;
  flash->duration = 0.1f;
  flash->startLifetime = 0.4f;  // each lives 0.3…0.5 s
  engine.Step(1.0 / 60);
  EXPECT_FALSE(flash->isPlaying());

  flash->Play();
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_EQ(flash->particleCount(), 12);
  // At 0.2 s even the shortest-lived particle, at 0.3 s, is still there. The later run brings the
  // total to 0.6 s, past the longest life of 0.5 s.
  engine.RunFor(0.2);
  ASSERT_EQ(flash->particleCount(), 12);
  const Particle& p = flash->particles()[0];
  EXPECT_GT(glm::length(p.position - Vector3{2, 1, 0}), 0.1f);  // flying outwards
  EXPECT_LT(p.color.a, flash->startColor.a);
  engine.RunFor(0.4);
  EXPECT_EQ(flash->particleCount(), 0);
  EXPECT_FALSE(flash->isPlaying());
}

TEST(ParticleSystem, ALoopingFireBurnsUntilStoppedThenDiesDown) {
  Engine engine;
  auto* fire = GameObject::Create("Fire")->AddComponent<ParticleSystem>();
  fire->kind = ParticleKind::Fire;
  fire->looping = true;
  fire->burstCount = 0;
  fire->emissionRate = 30;
  fire->duration = 1;
  fire->Play();
  // Three seconds are three times the duration, so still playing at the end depends on looping.
  engine.RunFor(3);
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_GT(fire->particleCount(), 5);
  for (const Particle& p : fire->particles()) EXPECT_GE(p.position.y, 0);  // rising

  fire->Stop();
  EXPECT_FALSE(fire->isPlaying());
  EXPECT_GT(fire->particleCount(), 0);  // what burns goes out on its own
  engine.RunFor(1);
  EXPECT_EQ(fire->particleCount(), 0);
}

}  // namespace
}  // namespace tiptoe
