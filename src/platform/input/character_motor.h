#pragma once
// What moves the player's body: the first-person controller asks for a displacement each fixed
// step, and the physics character controller (or a test double) carries it out.

#include "platform/math/types.h"

namespace tiptoe {

class CharacterMotor {
 public:
  virtual ~CharacterMotor() = default;
  // Moves by up to `displacement` (world units) this step, sliding along what it meets.
  virtual void Move(const Vector3& displacement) = 0;
  // True when standing on something (the controller applies gravity otherwise).
  virtual bool IsGrounded() const = 0;
};

}  // namespace tiptoe
