#pragma once
// Poses a character built from primitives: a Body object (the whole figure, pivoting at its feet)
// with Head, arm and leg objects below it that pivot at the neck, shoulders and hips. Each frame,
// after the animations have advanced, it reads its Animator's pose and how far the character
// moved, and turns the joints:
//
//   Walk / Run   legs swing with the distance covered (so feet keep pace with the ground, and a
//                figure that stands still stands still), arms swing against them, running leans
//                the body forward; a figure that moves without being told to walk walks anyway
//   Strike       the right arm swings down across the body (a slap)
//   Fall         the body topples backwards over 0.6 s and lies on the ground
//   Idle         a slow breath
//
// With lookTarget set the head turns toward it (at most maxHeadTurn degrees either way, at
// headTurnSpeed degrees a second), and back to the front once it is cleared. Four-legged figures
// use the arm objects as front legs (armSwing 1): diagonal pairs then move together. Birds flap
// their "arms" as wings (flapArms).
//
// Joint angles are added to the rest rotations the parts had on the first frame.

#include "platform/animation/animator.h"
#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

// Euler degrees per joint, and the body's offset from its rest position (metres).
struct FigureJoints {
  Vector3 body{0, 0, 0};
  Vector3 bodyOffset{0, 0, 0};
  Vector3 head{0, 0, 0};
  Vector3 leftArm{0, 0, 0}, rightArm{0, 0, 0};
  Vector3 leftLeg{0, 0, 0}, rightLeg{0, 0, 0};
};

// What drives a figure this frame.
struct FigureMotion {
  Pose pose = Pose::Idle;
  float poseSeconds = 0;  // game time since this pose began
  float gaitPhase = 0;    // gait cycles covered (one cycle: two steps)
  float gaitAmount = 0;   // 0 standing … 1 at full stride
  float headYaw = 0;      // degrees, positive to the figure's right
  float headPitch = 0;    // degrees, positive looking down
};

struct FigureStyle {
  static constexpr const char* kRecordName = "FigureStyle";
  static void DescribeRecord(RecordBuilder<FigureStyle>& record) {
    record.Field("walkSwing", &FigureStyle::walkSwing)
        .Field("runSwing", &FigureStyle::runSwing)
        .Field("armSwing", &FigureStyle::armSwing)
        .Field("flapArms", &FigureStyle::flapArms)
        .Field("flapRate", &FigureStyle::flapRate);
  }
  float walkSwing = 28;   // hip swing at full stride, degrees
  float runSwing = 50;
  float armSwing = 0.7f;  // arms swing this share of the legs' angle, against them
  bool flapArms = false;
  float flapRate = 4;     // wing beats a second
};

// The joint angles of a figure: a pure function, so poses can be checked without a scene.
FigureJoints FigurePoseAt(const FigureMotion& motion, const FigureStyle& style);

class FigurePose : public Component {
 public:
  static constexpr const char* kTypeName = "FigurePose";
  static void Describe(TypeBuilder<FigurePose>& type);

  Ref<Animator> animator;  // empty: the one on this object
  Ref<GameObject> Body, Head, LeftArm, RightArm, LeftLeg, RightLeg;  // any may be missing
  Ref<GameObject> lookTarget;  // the head follows it while set
  float strideLength = 1.4f;   // metres covered per gait cycle at walking pace
  float fullStrideSpeed = 1.2f;  // metres a second at which the legs swing fully
  float maxHeadTurn = 75;
  float headTurnSpeed = 240;
  FigureStyle style;

  const FigureMotion& motion() const { return motion_; }
  const FigureJoints& joints() const { return joints_; }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Rest {
    Ref<GameObject> part;
    Quaternion rotation{1, 0, 0, 0};
    Vector3 position{0, 0, 0};
  };
  void Track(float seconds);
  void TurnHead(float seconds);
  void Apply() const;

  FigureMotion motion_;
  FigureJoints joints_;
  Rest body_, head_, leftArm_, rightArm_, leftLeg_, rightLeg_;
  Vector3 lastPosition_{0, 0, 0};
  bool started_ = false;
};

}  // namespace tiptoe
