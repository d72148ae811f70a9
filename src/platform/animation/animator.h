#pragma once
// A stand-in for a character's animation state machine. Game code sets named triggers, bools
// and floats as it would on a real one; every set is kept with its frame number, so tests can
// ask what a character was told to do and when ("walk", then "slap"). From those parameters
// it derives a simple procedural pose (idle, walk bob, run, strike, fall) whose offset the
// renderer adds to the character's transform.
//
// Which parameter shows which pose is data (the `poses` field). A bool that is true shows its
// pose for as long as it stays true; a trigger shows its pose once, for oneShotSeconds, or for
// good when its binding holds (a fall does not get up). When several apply, the later pose in
// Idle < Walk < Run < Strike < Fall wins. The AnimationSystem advances poses in game time in
// the Animate phase and consumes the triggers set before it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

enum class Pose { Idle, Walk, Run, Strike, Fall };

template <>
struct EnumNames<Pose> {
  static constexpr EnumName values[] = {{"Idle", 0}, {"Walk", 1}, {"Run", 2}, {"Strike", 3}, {"Fall", 4}};
};

// "Idle", "Walk", "Run", "Strike", "Fall".
std::string_view PoseName(Pose pose);

enum class AnimatorParameterKind { Trigger, Bool, Float };

// One set of a parameter. value: 1 for SetTrigger, 0 for ResetTrigger, 1/0 for bools.
struct AnimatorEvent {
  std::uint64_t frame = 0;
  std::string name;
  AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
  float value = 0;
  bool operator==(const AnimatorEvent&) const = default;
};

struct PoseBinding {
  static constexpr const char* kRecordName = "PoseBinding";
  static void DescribeRecord(RecordBuilder<PoseBinding>& record) {
    record.Field("parameter", &PoseBinding::parameter)
        .Field("pose", &PoseBinding::pose)
        .Field("hold", &PoseBinding::hold);
  }
  std::string parameter;
  Pose pose = Pose::Idle;
  bool hold = false;  // a triggered pose that stays
};

// What the renderer adds to the transform: local position (metres) and Euler degrees.
struct PoseDelta {
  Vector3 position{0, 0, 0};
  Vector3 eulerAngles{0, 0, 0};
};

class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& type);

  // walk → Walk, run → Run, slap → Strike, die → Fall (held).
  static std::vector<PoseBinding> DefaultPoses();

  std::vector<PoseBinding> poses = DefaultPoses();
  float speed = 1;                  // pose time per second of game time
  float oneShotSeconds = 0.5f;      // how long a triggered pose that does not hold is shown
  std::size_t historyLimit = 1024;  // oldest entries are dropped beyond this

  // A trigger stays set until the next animation step consumes it (or ResetTrigger clears it).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // False for a bool never set.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // 0 for a float never set.
  float GetFloat(std::string_view name) const;

  // Every set, oldest first, up to historyLimit entries.
  const std::vector<AnimatorEvent>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  Pose CurrentPose() const { return pose_; }
  std::string_view PoseName() const { return tiptoe::PoseName(pose_); }
  // Pose time (seconds × speed) since the current pose began.
  float PosePhase() const { return phase_; }
  PoseDelta PoseOffset() const;

  // One animation step of `seconds` game time; the AnimationSystem calls it.
  void Advance(float seconds);

  void OnEnable() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterKind kind;
    float value;
  };
  void Set(std::string_view name, AnimatorParameterKind kind, float value);
  const Parameter* FindParameter(std::string_view name, AnimatorParameterKind kind) const;
  const PoseBinding* FindBinding(std::string_view parameter) const;
  Pose HeldByBools() const;

  std::vector<Parameter> parameters_;
  std::vector<std::string> pendingTriggers_;  // in the order they were set
  std::vector<AnimatorEvent> history_;
  Pose pose_ = Pose::Idle;
  float phase_ = 0;
  bool oneShot_ = false;
  Pose oneShotPose_ = Pose::Idle;
  bool oneShotHolds_ = false;
  float oneShotElapsed_ = 0;
  bool listed_ = false;
};

}  // namespace tiptoe
