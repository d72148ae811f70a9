/*
 * Plays keyframed clips by writing an object's local position and rotation. Play picks and checks
 * a clip, stores its index and shows its start; the AnimationSystem then calls Advance, which
 * moves time_ on, loops or ends the clip, and has SampleClip blend the keys around that time. A
 * playing_ of -1 means that nothing plays.
 */
#include "platform/animation/legacy_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

// Needs keys in time order, which Play checks. Times outside the keys give the nearest end key,
// and a clip without keys gives zeros.
AnimationKey SampleClip(const AnimationClip& clip, float time) {
  const auto& keys = clip.keys;
  if (keys.empty()) return {time, {0, 0, 0}, {0, 0, 0}};
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  // Finds the first key later than time. The returns above leave time strictly between the ends,
  // so there is always a key on both sides.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *after;
  const AnimationKey& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0 ? (time - a.time) / span : 1.0f;
  // Rotations blend as plain numbers, not by the shortest way: halfway from 350 to 10 degrees is
  // 180.
  return {time, a.position + (b.position - a.position) * f, a.rotation + (b.rotation - a.rotation) * f};
}

void LegacyAnimation::Describe(TypeBuilder<LegacyAnimation>& type) {
  type.Field("clips", &LegacyAnimation::clips)
      .Field("clip", &LegacyAnimation::clip)
      .Field("playAutomatically", &LegacyAnimation::playAutomatically);
  // The cast picks the overload that takes a name, since Play has two.
  type.Operation("Play", static_cast<bool (LegacyAnimation::*)(std::string_view)>(&LegacyAnimation::Play))
      .Operation("Stop", &LegacyAnimation::Stop);
}

bool LegacyAnimation::Play() { return Play(std::string_view{}); }

// Without a name it plays `clip`, or the first in the list if that is empty too. On failure a clip
// already playing carries on; on success the clip starts from 0, even if it was the one playing.
bool LegacyAnimation::Play(std::string_view name) {
  const std::string wanted =
      name.empty() ? (clip.empty() && !clips.empty() ? clips.front().name : clip) : std::string(name);
  const auto found = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == wanted; });
  if (found == clips.end()) {
    Debug::LogError(gameObject()->Path() + ": LegacyAnimation has no clip named '" + wanted + "'");
    return false;
  }
  if (found->keys.empty()) {
    Debug::LogError(gameObject()->Path() + ": LegacyAnimation clip '" + wanted + "' has no keys");
    return false;
  }
  if (!std::is_sorted(found->keys.begin(), found->keys.end(),
                      [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; })) {
    Debug::LogError(gameObject()->Path() + ": LegacyAnimation clip '" + wanted + "' has keys out of time order");
    return false;
  }
  playing_ = static_cast<int>(found - clips.begin());
  time_ = 0;
  ApplyKey(SampleClip(*found, 0));
  return true;
}

// The object stays in the position it had reached.
void LegacyAnimation::Stop() { playing_ = -1; }

bool LegacyAnimation::IsPlaying(std::string_view name) const {
  const AnimationClip* c = PlayingClip();
  return c && c->name == name;
}

void LegacyAnimation::Advance(float seconds) {
  const AnimationClip* c = PlayingClip();
  if (!c || c->keys.empty()) {
    playing_ = -1;  // the clips were edited under it
    return;
  }
  const float length = c->keys.back().time;
  time_ += std::max(0.0f, seconds);
  if (time_ >= length) {
    // A clip of zero length ends here even when it loops, since fmod by 0 gives no usable time.
    // Applying the last key makes the end pose exact at any frame rate.
    if (!c->loop || length <= 0) {
      ApplyKey(c->keys.back());
      playing_ = -1;
      return;
    }
    // Keeps the overshoot so loops stay in time: with a length of 2, 2.25 becomes 0.25.
    time_ = std::fmod(time_, length);
  }
  ApplyKey(SampleClip(*c, time_));
}

const AnimationClip* LegacyAnimation::PlayingClip() const {
  // An index stays usable when the vector reallocates, but the list may have become shorter since
  // Play.
  if (playing_ < 0 || static_cast<std::size_t>(playing_) >= clips.size()) return nullptr;
  return &clips[static_cast<std::size_t>(playing_)];
}

void LegacyAnimation::ApplyKey(const AnimationKey& key) {
  transform().SetLocalPosition(key.position);
  transform().SetLocalEulerAngles(key.rotation);
}

void LegacyAnimation::OnEnable() {
  if (listed_) return;
  listed_ = true;
  Engine::Current().System<AnimationSystem>().Add(this);
}

void LegacyAnimation::Start() {
  // A clip started by other code before Start is not restarted, and an empty list stays silent
  // rather than logging an error.
  if (playAutomatically && !clips.empty() && !IsPlaying()) Play();
}

}  // namespace tiptoe
