#pragma once
// When the bot may set out: the enemies' rounds played forward against the walk it means to take,
// so that it leaves when nobody's chase distance will reach the way, and waits (or hides) until then.

#include <vector>

#include "platform/math/types.h"
#include "testing/threats.h"

namespace tiptoe {

class OpenRespectiveDoor;

// A way the player walks: the corners of its path and where it stands still on the way (a closed
// door that has to be opened).
struct Walk {
  std::vector<Vector3> corners;
  std::vector<float> pauseAt;  // metres along the corners
  std::vector<OpenRespectiveDoor*> doors;  // the shut doors it goes through
  std::vector<Vector3> doorSteps;          // where to stand to open each
  double pauseSeconds = 2.5;
  double setOff = 0.4;         // turning to the way before the first step

  float Length() const;
  double Duration(float speed) const;
  Vector3 At(double seconds, float speed) const;
  Vector3 PointAlong(float metres) const;
  Vector3 End() const { return corners.back(); }
};

// One step of a plan: stand at the walk's start for `wait` seconds, then walk it.
struct Leg {
  Walk walk;
  double wait = 0;
};

// The patrolling enemies and their rounds ahead; chasing ones as a flag.
class Foresight {
 public:
  Foresight(const std::vector<Threat>& threats, double seconds, PathMemo* paths = nullptr);

  bool anyoneChasing() const { return chasing_; }
  // How far `p` stays outside every patrolling enemy's chase distance `seconds` from now, when
  // they walk `speedFactor` times their patrol speed (negative: inside one).
  float Margin(Vector3 p, double seconds, float speedFactor = 1.0f) const;

  // The smallest margin over the legs, one after the other from now, then `dwell` seconds at the
  // end: at the player's usual walking speed, or (`cautious`) over the slower and faster walks of
  // both sides. Stops early once the margin falls under `enough`.
  float PlanMargin(const std::vector<Leg>& legs, double dwell, bool cautious, float enough = -1e9f) const;

 private:
  struct Watched {
    Threat threat;
    RoundAhead round;
  };
  std::vector<Watched> watched_;
  bool chasing_ = false;
};

}  // namespace tiptoe
