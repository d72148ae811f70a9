/*
 * Models playback as a list of voices whose elapsed time grows only in Advance. Voices are
 * appended as they start and erased when stopped or finished, so whatever is in the list is either
 * playing or paused. Calls for a source walk the whole list and touch each voice with that source
 * id; an id that matches nothing has no effect.
 */
#include "platform/audio/headless_mixer.h"

#include <algorithm>

namespace tiptoe {

VoiceId HeadlessMixer::StartVoice(const VoiceStart& start) {
  // A voice without a clip must not enter the list: Advance and CountPlaying read the clip without
  // a check.
  if (!start.clip) return 0;
  VoiceInfo v;
  v.id = next_++;
  v.source = start.source;
  v.sourceLabel = start.sourceLabel;
  v.clip = start.clip;
  v.sourceVolume = std::clamp(start.sourceVolume, 0.0f, 1.0f);
  v.volumeScale = std::clamp(start.volumeScale, 0.0f, 1.0f);
  v.loop = start.loop;
  v.spatialBlend = start.spatialBlend;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void HeadlessMixer::StopVoice(VoiceId voice) {
  std::erase_if(voices_, [&](const VoiceInfo& v) { return v.id == voice; });
}

void HeadlessMixer::StopSource(SourceId source) {
  std::erase_if(voices_, [&](const VoiceInfo& v) { return v.source == source; });
}

void HeadlessMixer::SetSourceVolume(SourceId source, float volume) {
  for (VoiceInfo& v : voices_)
    if (v.source == source) v.sourceVolume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessMixer::SetSourcePaused(SourceId source, bool paused) {
  for (VoiceInfo& v : voices_)
    if (v.source == source) v.paused = paused;
}

bool HeadlessMixer::IsVoicePlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const VoiceInfo& v) { return v.id == voice && !v.paused; });
}

bool HeadlessMixer::IsSourcePlaying(SourceId source) const { return CountPlaying(source) > 0; }

int HeadlessMixer::CountPlaying(std::string_view clipName) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const VoiceInfo& v) { return !v.paused && v.clip->name == clipName; }));
}

int HeadlessMixer::CountPlaying(SourceId source) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const VoiceInfo& v) { return !v.paused && v.source == source; }));
}

void HeadlessMixer::Advance(float seconds) {
  for (VoiceInfo& v : voices_) {
    // A new voice uses up its first Advance without gaining time. With frames of 0.05 s, a 0.08 s
    // clip stands at 0 after the first, 0.05 after the second, and ends in the third at 0.10.
    if (v.fresh) v.fresh = false;
    else if (!v.paused) v.elapsed += seconds;
  }
  std::erase_if(voices_, [](const VoiceInfo& v) { return !v.loop && v.elapsed >= v.clip->length; });
}

}  // namespace tiptoe
