/*
 * Plays a planned walk and the patrol rounds forward on one clock and reports how close they come.
 * Foresight sorts the threats once, when it is built; PlanMargin then steps through the legs,
 * asking Walk::At where the player is and Margin how much room is left. Distances ignore height,
 * and walks need at least one corner.
 */
#include "testing/autoplay_timing.h"

#include <algorithm>
#include <cmath>

namespace tiptoe {
namespace {

constexpr double kStep = 0.2;         // seconds between the looks ahead
constexpr float kUsualWalk = 2.8f;    // the player's pace along a planned path, corners and all
constexpr float kSlowWalk = 2.4f, kFastWalk = 3.0f;
constexpr float kSlowRound = 0.9f, kFastRound = 1.08f;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

float Walk::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += Flat(corners[i - 1], corners[i]);
  return length;
}

double Walk::Duration(float speed) const {
  return setOff + Length() / speed + pauseSeconds * static_cast<double>(pauseAt.size());
}

// Works only with pauseAt in ascending order, as each finished pause is taken off the clock before
// the next is tested. At 2 m/s with a pause at 4 m, t = 3 gives 6 m, but only 1 s has passed since
// arrival, so the player still stands at 4 m.
Vector3 Walk::At(double seconds, float speed) const {
  // Time spent at a pause does not move the player.
  double t = std::max(0.0, seconds - setOff), along = t * speed;
  for (float pause : pauseAt) {
    if (along <= pause) break;
    if (t - pause / speed <= pauseSeconds) {
      along = pause;
      break;
    }
    t -= pauseSeconds;
    along = t * speed;
  }
  return PointAlong(static_cast<float>(along));
}

Vector3 Walk::PointAlong(float along) const {
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const float leg = Flat(corners[i - 1], corners[i]);
    if (along <= leg) {
      // A leg of no length would divide by zero, so it counts as walked.
      const float u = leg > 1e-5f ? along / leg : 1.0f;
      return corners[i - 1] + (corners[i] - corners[i - 1]) * u;
    }
    along -= leg;
  }
  return corners.back();
}

Foresight::Foresight(const std::vector<Threat>& threats, double seconds, PathMemo* paths) {
  for (const Threat& t : threats) {
    if (t.knockedOut) continue;
    if (t.state != 0) {
      // Chasers get no round and don't count in any margin, so callers must ask anyoneChasing() as
      // well.
      chasing_ = true;
      continue;
    }
    // Looks 8 % further ahead because PlanMargin also tries rounds at kFastRound.
    watched_.push_back({t, RoundAhead(t, seconds * kFastRound, paths)});
  }
}

float Foresight::Margin(Vector3 p, double seconds, float speedFactor) const {
  float margin = 1e9f;
  for (const Watched& w : watched_)
    margin = std::min(margin, Flat(p, w.round.At(seconds, speedFactor)) - w.threat.chaseRadius);
  return margin;
}

float Foresight::PlanMargin(const std::vector<Leg>& legs, double dwell, bool cautious, float enough) const {
  if (watched_.empty() || legs.empty()) return 1e9f;
  struct Pace {
    float walk, round;
  };
  static constexpr Pace kUsual[] = {{kUsualWalk, 1.0f}};
  static constexpr Pace kCautious[] = {{kSlowWalk, kSlowRound}, {kSlowWalk, kFastRound}, {kFastWalk, kSlowRound},
                                       {kFastWalk, kFastRound}, {kUsualWalk, 1.0f}};
  const Pace* paces = cautious ? kCautious : kUsual;
  const std::size_t count = cautious ? std::size(kCautious) : std::size(kUsual);
  float margin = 1e9f;
  for (std::size_t k = 0; k < count; ++k) {
    const Pace pace = paces[k];
    double start = 0;
    auto check = [&](Vector3 p, double t) {
      margin = std::min(margin, Margin(p, t, pace.round));
      // A failed check ends the whole search, so the margin returned is then merely below
      // `enough`, not necessarily the smallest.
      return margin >= enough;
    };
    for (const Leg& leg : legs) {
      for (double t = 0; t < leg.wait; t += kStep)
        if (!check(leg.walk.corners.front(), start + t)) return margin;
      start += leg.wait;
      const double walking = leg.walk.Duration(pace.walk);
      for (double t = 0; t < walking; t += kStep)
        if (!check(leg.walk.At(t, pace.walk), start + t)) return margin;
      start += walking;
    }
    // `<=` checks the end point even when dwell is 0; the walking loop stops short of it.
    for (double t = 0; t <= dwell; t += kStep)
      if (!check(legs.back().walk.End(), start + t)) return margin;
  }
  return margin;
}

}  // namespace tiptoe
