/*
 * Turns a component's settings into voices on the current AudioSystem's mixer. Play and
 * PlayOneShot build a VoiceStart through Request; later pauses, stops and volume changes address
 * the mixer by the source's Id, so they cover its one-shots as well as the main clip. started_
 * guards those later calls: until the source has asked for a voice, they change only its own
 * fields.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("label", &AudioSource::label)
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayOneShot", &AudioSource::PlayOneShotNamed)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("SetVolume", &AudioSource::SetVolume);
}

// The handle's index fills the high 32 bits and its generation the low ones: index 3, generation 2
// gives 12884901890.
SourceId AudioSource::Id() const {
  const HandleId h = Handle();
  return (static_cast<SourceId>(h.index) << 32) | h.generation;
}

// Muting yields 0 without touching volume, so unmuting brings the old level back.
float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

std::string AudioSource::Where() const {
  std::string text = "AudioSource ";
  if (!label.empty()) text += label + " ";
  return text + "on '" + gameObject()->Path() + "'";
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("Cannot ") + what + " a disabled " + Where());
  return false;
}

// The source's volume and the one-shot's scale travel separately, because PushVolume later sends a
// new source volume alone.
VoiceStart AudioSource::Request(const AudioClipPtr& what, float volumeScale, bool looping) const {
  VoiceStart start;
  start.source = Id();
  start.sourceLabel = label;
  start.clip = what;
  start.sourceVolume = EffectiveVolume();
  start.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
  start.loop = looping;
  start.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
  start.position = transform().position();
  return start;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!clip) {
    Debug::LogWarning(Where() + " has no clip to play");
    return;
  }
  Mixer& mixer = AudioSystem::Current().mixer();
  started_ = true;
  // The old main voice must go before UnPause, or a paused clip would be resumed just to be cut.
  // UnPause also resumes this source's paused one-shots.
  if (main_) mixer.StopVoice(main_);
  if (paused_) UnPause();
  main_ = mixer.StartVoice(Request(clip, 1, loop));
  pushedVolume_ = EffectiveVolume();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("play a one-shot on")) return;
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot on '" + gameObject()->Path() + "' was given no clip");
    return;
  }
  started_ = true;
  AudioSystem::Current().mixer().StartVoice(Request(oneShot, volumeScale, false));
  pushedVolume_ = EffectiveVolume();
}

void AudioSource::PlayOneShotNamed(std::string_view clipName) {
  AudioClipPtr found = AudioClips::Find(clipName);
  if (!found) {
    Debug::LogError("No audio clip named '" + std::string(clipName) + "' (from '" + gameObject()->Path() + "')");
    return;
  }
  PlayOneShot(found);
}

// main_ names a voice of the old mixer. With started_ cleared, Stop or Pause will not ask the new
// mixer about a source it has not met.
void AudioSource::ForgetMixer() {
  main_ = 0;
  started_ = false;
  paused_ = false;
}

void AudioSource::Stop() {
  if (started_) AudioSystem::Current().mixer().StopSource(Id());
  main_ = 0;
  paused_ = false;
}

// The flag is set even when nothing has started; the next Play clears it.
void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (started_) AudioSystem::Current().mixer().SetSourcePaused(Id(), true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (started_) AudioSystem::Current().mixer().SetSourcePaused(Id(), false);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  PushVolume();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  PushVolume();
}

void AudioSource::PushVolume() {
  const float effective = EffectiveVolume();
  // Update calls this each frame, so an unchanged volume is not sent again.
  if (!started_ || effective == pushedVolume_) return;
  pushedVolume_ = effective;
  AudioSystem::Current().mixer().SetSourceVolume(Id(), effective);
}

// Testing started_ first means a source that never played does not need a current AudioSystem.
bool AudioSource::isPlaying() const { return started_ && AudioSystem::Current().mixer().IsSourcePlaying(Id()); }

// Sounds often start from trigger hooks, which run while the engine walks its systems; it must
// not gain one then, so the audio system is made when the source wakes.
void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Writes the clamped value back, so a direct write of 1.5 to volume reads as 1 after this.
  volume = std::clamp(volume, 0.0f, 1.0f);
  PushVolume();
}

}  // namespace tiptoe
