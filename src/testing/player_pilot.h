#pragma once
// The player's hands on the keyboard and mouse, for scripts and the bot: turning the view onto a
// point with look movement, and walking along a navmesh path with the move axis, a frame at a
// time, exactly as a player's input would. The pilot never moves the player itself.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace tiptoe {

class FirstPersonController;
class GameObject;
class GameRun;
class OpenRespectiveDoor;

// A doorway with its door's volume: the door stands across the middle of the volume, along its
// longer side.
struct Doorway {
  OpenRespectiveDoor* door = nullptr;
  Vector3 middle{0, 0, 0};
  bool alongX = true;    // in a wall along x: crossed by walking in z
  float halfWidth = 0;   // of the volume, along the wall
  // How far `p` stands off the wall (signed), and along it from the middle.
  float Off(Vector3 p) const { return alongX ? p.z - middle.z : p.x - middle.x; }
  float Along(Vector3 p) const { return alongX ? p.x - middle.x : p.z - middle.z; }
  // The fraction of the step a→b at which it goes through the doorway, if it does.
  std::optional<float> Crossing(Vector3 a, Vector3 b) const;
  // The point on the middle line `distance` metres off the wall on the side of `p`.
  Vector3 Before(Vector3 p, float distance) const;
};

// Every door the player can open, as its doorway.
std::vector<Doorway> Doorways();

struct PilotResult {
  bool ok = false;
  std::string error;  // why it gave up: no player, no path, stuck (with where), out of time, stopped
  bool controlsTaken = false;  // it gave up because the game took the player's controls (a catch)
};

class PlayerPilot {
 public:
  explicit PlayerPilot(GameRun& run) : run_(run) {}

  // The live first-person controller the player steers (the active one), or nullptr.
  static FirstPersonController* Controller();
  // Where the player's eyes are, and where they look.
  static Vector3 EyePosition();
  static Vector3 ViewDirection();

  // Turns the view until it points at `target` (within half a degree), a few degrees a frame.
  PilotResult LookAt(Vector3 target, int maxFrames = 180);
  // This frame's share of that turn (at most `maxStep` degrees), for a target on the move; returns
  // the angle still to turn. The caller steps the frame.
  float LookToward(Vector3 target, float maxStep = 8.0f) { return TurnToward(target, maxStep); }
  // Walks until the player stands within `near` metres of `target` (on the floor plan), or at the
  // closest point of the navmesh to it. `stop`, checked every frame, ends the walk early with
  // ok = false and error "stopped". The move axis is back at rest afterwards.
  PilotResult WalkTo(Vector3 target, float near = 1.0f, double timeoutSeconds = 60,
                     const std::function<bool()>& stop = {});
  // The length in metres of the path the last walk planned.
  float lastPathLength() const { return lastPathLength_; }

 private:
  // Feeds the look movement that turns the view toward `target` by at most `maxStep` degrees;
  // returns the angle still to turn.
  float TurnToward(Vector3 target, float maxStep);

  GameRun& run_;
  float lastPathLength_ = 0;
};

}  // namespace tiptoe
