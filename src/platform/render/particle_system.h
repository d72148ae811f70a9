#pragma once
// Simple sprite particles in world space, simulated in scaled game time (they freeze with the
// game): a Flash bursts outwards and fades, a Fire rises, flickers and fades.
//
// Play starts a cycle of `duration` seconds: burstCount particles at once, then emissionRate per
// second while the cycle lasts; a looping system starts a new cycle when one ends. A system that
// is not looping stops playing once its cycle has ended and its last particle has died. Stop
// ends emission at once (isPlaying turns false) and lets live particles fade out.
// Emission is seeded per system, so runs are repeatable.

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

enum class ParticleKind { Flash, Fire };

template <>
struct EnumNames<ParticleKind> {
  static constexpr EnumName values[] = {{"Flash", 0}, {"Fire", 1}};
};

struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float age = 0, lifetime = 1;
  float size = 0.1f;  // world units across
  Color color;
};

class ParticleSystem : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";
  static void Describe(TypeBuilder<ParticleSystem>& type);

  ParticleKind kind = ParticleKind::Flash;
  float duration = 0.2f;     // seconds of one cycle
  bool looping = false;
  bool playOnAwake = false;
  float emissionRate = 0;    // particles per second during a cycle
  int burstCount = 20;       // particles at the start of each cycle
  float startLifetime = 0.5f;
  float startSpeed = 2;
  float startSize = 0.1f;
  Color startColor{1, 0.9f, 0.6f, 1};
  int maxParticles = 256;

  void Play();
  void Stop();
  // Stops and removes every particle.
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int count);
  void Simulate(float dt);
  float Random01();

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float emissionCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace tiptoe
