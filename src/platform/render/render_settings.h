#pragma once
// The scene's lighting environment: its sky, ambient light and fog. Kept per engine; a scene's
// loader sets it and game code adjusts it (the sky turns slowly by "_Rotation").
// The defaults suit the house at night: a dim blue ambient and thin dark fog.

#include "platform/frame/engine_system.h"
#include "platform/math/types.h"
#include "platform/render/material.h"

namespace tiptoe {

struct RenderEnvironment {
  Material skybox;
  Color ambientLight{0.08f, 0.09f, 0.14f, 1};
  bool fog = true;
  Color fogColor{0.03f, 0.04f, 0.07f, 1};
  float fogDensity = 0.02f;  // exponential fog, per unit
};

// Kept per engine, with the scenes it lights.
class RenderSettingsState : public EngineSystem {
 public:
  RenderEnvironment environment;
  SystemOrder Order() const override { return SystemOrder::State; }
};

class RenderSettings {
 public:
  // The running engine's environment.
  static RenderEnvironment& Current();
  static Material& skybox() { return Current().skybox; }
};

}  // namespace tiptoe
