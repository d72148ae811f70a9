/*
 * Answers the static Time calls from the running engine's TimeState, so an engine must exist
 * whenever one is used.
 */
#include "platform/frame/time.h"

#include <algorithm>

#include "platform/frame/engine.h"

namespace tiptoe {

float Time::timeScale() { return Engine::Current().time().timeScale; }

void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }

float Time::deltaTime() {
  const TimeState& t = Engine::Current().time();
  // A fixed step always reads 0.02, whatever the time scale.
  return t.inFixedStep ? fixedDeltaTime : t.deltaTime;
}

float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
// The total is kept as a double and narrowed only for the reader.
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
std::uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace tiptoe
