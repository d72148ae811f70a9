/*
 * Plays clips on SDL_mixer channels and keeps the list that ties voice ids to those channels.
 * StartVoice takes a converted sound from SoundFor, which renders and caches it on first use,
 * starts it on a channel and records a Voice; the other calls look their voices up in that list
 * and act on the channels named there. Channels are reused, so an old record has to leave the list
 * before a new one for the same channel enters it.
 */
#include "desktop/audio/sdl_mixer.h"


#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "desktop/audio/synth/clip_synth.h"
#include "desktop/quiet_stderr.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

// Maps 0…1 to SDL_mixer's 0…128, so 0.5 becomes 64; values outside the range are clamped first.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// PCM in the device's format, and the chunk that plays it without owning it.
struct SdlMixer::Sound {
  // The chunk points into this buffer, so it must not be resized once the chunk exists.
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
  ~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

Result<std::unique_ptr<SdlMixer>> SdlMixer::Open() {
  using Opened = Result<std::unique_ptr<SdlMixer>>;
  // The sound libraries print their own lines when there is no device; ours says it once.
  QuietStderr quiet;
  // Its own reference to SDL's audio: the mixer may outlive the window's part of SDL.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opened::Fail(std::string("SDL audio does not start: ") + SDL_GetError());
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // The error text is taken before the shutdown below, which also balances the init above: no
    // SdlMixer exists yet whose destructor would do it.
    Opened failed = Opened::Fail(std::string("no sound device opens: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other settings than those asked for, and sounds must be
  // converted to what it really plays.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(frequency, format, channels));
}

SdlMixer::SdlMixer(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels) {}

SdlMixer::~SdlMixer() {
  // The order matters: channels stop before the sounds they read are freed, and chunks are freed
  // while the mixer is still open.
  Mix_HaltChannel(-1);
  sounds_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlMixer::Sound> SdlMixer::SoundFor(const AudioClipPtr& clip) {
  if (auto it = sounds_.find(clip.get()); it != sounds_.end()) return it->second.second;
  const Result<Pcm> pcm = RenderClip(*clip);
  if (!pcm || pcm->samples.empty()) {
    Debug::LogError("Cannot play " + (pcm ? "clip '" + clip->name + "': it has no samples" : pcm.error()));
    return nullptr;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(pcm->channels), pcm->frequency, format_,
                                               static_cast<Uint8>(outputChannels_), frequency_);
  if (!stream) {
    Debug::LogError("Cannot convert clip '" + clip->name + "' for the sound device: " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioStreamPut(stream, pcm->samples.data(), static_cast<int>(pcm->samples.size() * sizeof(float)));
  // Without the flush the converter would hold back the last samples and the clip would lose its
  // end.
  SDL_AudioStreamFlush(stream);
  auto sound = std::make_shared<Sound>();
  sound->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
  const int got = SDL_AudioStreamGet(stream, sound->bytes.data(), static_cast<int>(sound->bytes.size()));
  SDL_FreeAudioStream(stream);
  sound->bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
  sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(sound->bytes.size()));
  if (!sound->chunk) {
    Debug::LogError("Cannot load clip '" + clip->name + "' into the mixer: " + Mix_GetError());
    return nullptr;
  }
  // Only a loaded sound is stored, so a clip that failed is tried, and logged, again on its next
  // play.
  sounds_[clip.get()] = {clip, sound};
  return sound;
}

int SdlMixer::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  // The last argument counts repeats: 0 plays once, -1 loops until halted.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Grows from 32 in steps of 16 (48, 64 and so on) up to 128; if all of those are busy the result
  // stays negative.
  while (channel < 0 && allocated_ < kMaxChannels) {
    allocated_ = std::min(allocated_ + 16, kMaxChannels);
    Mix_AllocateChannels(allocated_);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return channel;
}

// Returns 0 when nothing plays; real ids start at 1, so 0 matches no voice.
VoiceId SdlMixer::StartVoice(const VoiceStart& start) {
  if (!start.clip) return 0;
  const std::shared_ptr<Sound> sound = SoundFor(start.clip);
  if (!sound) return 0;
  const int channel = PlayOnFreeChannel(sound->chunk, start.loop);
  if (channel < 0) {
    Debug::LogWarning("No free sound channel for clip '" + start.clip->name + "'");
    return 0;
  }
  // A free channel's last voice has finished: it is not that voice's any more.
  std::erase_if(voices_, [&](const Voice& v) { return v.channel == channel; });
  Voice voice{next_++, start.source, channel, std::clamp(start.sourceVolume, 0.0f, 1.0f), std::clamp(start.volumeScale, 0.0f, 1.0f),
              false};
  // A channel keeps the volume of its previous voice, so it is set for each new one. Source volume
  // 0.5 with scale 0.5 gives 0.25, or 32 on the channel.
  Mix_Volume(channel, MixVolume(voice.sourceVolume * voice.volumeScale));
  voices_.push_back(voice);
  return voice.id;
}

// The pointer leads into voices_ and holds only until that list changes.
const SdlMixer::Voice* SdlMixer::Find(VoiceId voice) const {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

void SdlMixer::StopVoice(VoiceId voice) {
  // Halting comes before erasing, since the record holds the channel number. An unknown id does
  // nothing.
  if (const Voice* v = Find(voice)) Mix_HaltChannel(v->channel);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void SdlMixer::StopSource(SourceId source) {
  for (const Voice& v : voices_)
    if (v.source == source) Mix_HaltChannel(v.channel);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void SdlMixer::SetSourceVolume(SourceId source, float volume) {
  for (Voice& v : voices_)
    if (v.source == source) {
      v.sourceVolume = std::clamp(volume, 0.0f, 1.0f);
      // Each voice keeps its own scale, so a new source volume leaves the balance between its
      // one-shots intact.
      Mix_Volume(v.channel, MixVolume(v.sourceVolume * v.volumeScale));
    }
}

void SdlMixer::SetSourcePaused(SourceId source, bool paused) {
  for (Voice& v : voices_)
    if (v.source == source && v.paused != paused) {
      v.paused = paused;
      if (paused) Mix_Pause(v.channel);
      else Mix_Resume(v.channel);
    }
}

bool SdlMixer::IsVoicePlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  // Our own flag is needed because Mix_Playing is also true for a paused channel.
  return v && !v->paused && Mix_Playing(v->channel);
}

bool SdlMixer::IsSourcePlaying(SourceId source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && !v.paused && Mix_Playing(v.channel); });
}

// Until this runs, a finished voice still counts in LiveVoices. The elapsed time is unused: the
// device keeps its own.
void SdlMixer::Advance(float) {
  // Paused channels count as playing to SDL_mixer, so paused voices stay.
  std::erase_if(voices_, [](const Voice& v) { return !Mix_Playing(v.channel); });
}

float SdlMixer::VoiceVolume(VoiceId voice) const {
  // Passing -1 as the volume reads it without changing it.
  const Voice* v = Find(voice);
  return v ? static_cast<float>(Mix_Volume(v->channel, -1)) / MIX_MAX_VOLUME : -1.0f;
}

}  // namespace tiptoe
