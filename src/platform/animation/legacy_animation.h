#pragma once
// Keyframe clips of one transform, for camera rigs and props authored in scene files: each
// clip is a list of keys (time, local position, local Euler rotation). Playing samples the clip
// in game time, moving linearly between keys; a looping clip wraps at its last key, any other
// stops there and holds it. The AnimationSystem advances it in the Animate phase.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

struct AnimationKey {
  static constexpr const char* kRecordName = "AnimationKey";
  static void DescribeRecord(RecordBuilder<AnimationKey>& record) {
    record.Field("time", &AnimationKey::time)
        .Field("position", &AnimationKey::position)
        .Field("rotation", &AnimationKey::rotation);
  }
  float time = 0;             // seconds from the start of the clip
  Vector3 position{0, 0, 0};  // local position
  Vector3 rotation{0, 0, 0};  // local Euler degrees, interpolated as written (no wrapping)
};

struct AnimationClip {
  static constexpr const char* kRecordName = "AnimationClip";
  static void DescribeRecord(RecordBuilder<AnimationClip>& record) {
    record.Field("name", &AnimationClip::name).Field("loop", &AnimationClip::loop).Field("keys", &AnimationClip::keys);
  }
  std::string name;
  bool loop = false;
  std::vector<AnimationKey> keys;  // in time order
};

// The pose of a clip at `time` seconds: the first key before it, the last after it, and a
// straight line between the keys either side in between. Position and rotation of a clip with
// no keys read as zero.
AnimationKey SampleClip(const AnimationClip& clip, float time);

class LegacyAnimation : public Component {
 public:
  static constexpr const char* kTypeName = "LegacyAnimation";
  static void Describe(TypeBuilder<LegacyAnimation>& type);

  std::vector<AnimationClip> clips;
  std::string clip;               // the default clip; empty: the first of `clips`
  bool playAutomatically = true;  // play the default clip on Start

  // Plays the default clip from its start. False (and an error line) when there is none.
  bool Play();
  // Plays the named clip from its start, putting the transform on its first key at once; an
  // empty name plays the default clip. False (and an error line) when no clip has that name,
  // it has no keys or its keys are out of time order; whatever played before keeps playing then.
  bool Play(std::string_view name);
  // Stops where it is; the transform keeps its current pose.
  void Stop();
  bool IsPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip (wrapped for a loop); 0 when nothing plays.
  float ClipTime() const { return IsPlaying() ? time_ : 0.0f; }

  // Moves the playing clip on by `seconds` of game time; the AnimationSystem calls it.
  void Advance(float seconds);

  void OnEnable() override;
  void Start() override;

 private:
  const AnimationClip* PlayingClip() const;
  void ApplyKey(const AnimationKey& key);

  int playing_ = -1;  // index into clips
  float time_ = 0;
  bool listed_ = false;
};

}  // namespace tiptoe
