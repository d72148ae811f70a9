/*
 * Emits, moves and retires the particles of one system. Play, called directly or from OnEnable,
 * resets the cycle and emits the burst; Update then ages what is alive before it adds what the
 * emission rate owes for the frame. Two flags separate the stages: emitting_ lasts as long as
 * cycles run, while playing_ also covers the last particles dying out.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/time.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("kind", &ParticleSystem::kind)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear);
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, repeatable, good enough for sparks.
  seed_ ^= seed_ << 13;
  // The state never reaches zero from a non-zero seed, so the sequence cannot get stuck.
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emissionCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() {
  Stop();
  particles_.clear();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  // The cap counts live particles, so a burst that meets a full system is cut short, not queued.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    // Spreads lifetimes by a quarter either way: 0.5 s gives 0.375 to 0.625 s. The floor keeps
    // Simulate from dividing by zero.
    p.lifetime = std::max(startLifetime * (0.75f + 0.5f * Random01()), 1e-3f);
    p.size = startSize;
    p.color = startColor;
    const Vector3 jitter{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
    if (kind == ParticleKind::Flash) {
      const float length = glm::length(jitter);
      // A jitter near zero has no usable direction, so it goes straight up.
      p.velocity = (length > 1e-4f ? jitter / length : kUp) * startSpeed;
    } else {
      p.position += Vector3{jitter.x, 0, jitter.z} * (startSize * 2);
      p.velocity = Vector3{jitter.x * 0.2f, 1, jitter.z * 0.2f} * startSpeed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Computed from the start value and age, not from the last frame, so the fade does not depend
    // on frame rate.
    p.color.a = startColor.a * (1 - t);
    if (kind == ParticleKind::Flash) {
      p.size = startSize * (1 + t);
    } else {
      // Yellow at the base to red at the tip, shrinking as it rises.
      p.color.g = startColor.g * (1 - 0.7f * t);
      p.color.b = startColor.b * (1 - t);
      p.size = startSize * (1 - 0.6f * t) * (0.9f + 0.2f * Random01());
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  Simulate(dt);
  if (emitting_) {
    cycleTime_ += dt;
    const float cycle = std::max(duration, 1e-3f);
    // Counts only the part of the frame inside the cycle: with 0.05 s left and a frame of 0.1 s, a
    // rate of 100 owes 5 particles, not 10.
    emissionCarry_ += emissionRate * std::min(dt, std::max(cycle - (cycleTime_ - dt), 0.0f));
    const int due = static_cast<int>(emissionCarry_);
    // The fraction carries over: 30 per second at 60 frames per second adds 0.5 a frame, so one
    // particle every second frame.
    emissionCarry_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= cycle) {
      if (looping) {
        cycleTime_ = std::fmod(cycleTime_, cycle);
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace tiptoe
