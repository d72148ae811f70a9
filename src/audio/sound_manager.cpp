/*
 * Drives a music source and an effects source behind a master flag that is kept in the
 * preferences. Awake has to run first, as it creates the two sources the other methods use and
 * reads the flag back. SetEnableSounds changes the flag and saves it, while the separate music and
 * effects switches are not stored.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/storage_keys.h"
#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

const char* FlagText(bool value) { return value ? "True" : "False"; }

// Reads "True"/"False" the way the flag was always written, forgiving case and blanks.
std::optional<bool> ParseFlag(std::string text) {
  // Taking the character as unsigned keeps isspace defined for bytes above 127, which are negative
  // where char is signed.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // base() of the reverse iterator points just past the last non-blank character. " True " becomes
  // "True " after the first erase and "True" after this one; text of blanks only ends up empty and
  // gives nullopt.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

void SoundManager::Describe(TypeBuilder<SoundManager>& type) {
  type.Field("_defaultBGClip", &SoundManager::_defaultBGClip)
      .Operation("Play", &SoundManager::Play)
      .Operation("Pause", &SoundManager::Pause)
      .Operation("Resume", &SoundManager::Resume)
      .Operation("EffectsVolume", &SoundManager::SetEffectsVolume)
      .Operation("MusicVolume", &SoundManager::SetMusicVolume);
}

void SoundManager::Awake() {
  _FGAudioSource = gameObject()->AddComponent<AudioSource>();
  _FGAudioSource->label = "(AudioSource)FG";
  _BGAudioSource = gameObject()->AddComponent<AudioSource>();
  _BGAudioSource->label = "(AudioSource)BG";
  // Only gates the play operations; the sources stay as they are.
  _soundEnabled = ReadStoredFlag();
}

// The current flag serves as the default, so a missing entry parses cleanly and leaves the flag as
// it is. Only text that is neither word reaches the warning, and that keeps the current flag too.
bool SoundManager::ReadStoredFlag() const {
  const std::string stored = Prefs::GetString(StorageKeys::SoundSettings, FlagText(_soundEnabled));
  if (std::optional<bool> flag = ParseFlag(stored)) return *flag;
  Debug::LogWarning(std::string("Stored sound setting '") + stored + "' under \"" + StorageKeys::SoundSettings +
                    "\" is neither True nor False; sound stays " + (_soundEnabled ? "on" : "off"));
  return _soundEnabled;
}

// Pause and Resume come through here, so each of them also writes the stored flag.
void SoundManager::SetEnableSounds(bool value) {
  _soundEnabled = value;
  _BGAudioSource->SetEnabled(value);
  _FGAudioSource->SetEnabled(value);
  PersistSetting();
}

void SoundManager::SetMusicEnabled(bool value) {
  _musicEnabled = value;
  _BGAudioSource->SetEnabled(value);
}

void SoundManager::SetEffectsEnabled(bool value) {
  _effectEnabled = value;
  _FGAudioSource->SetEnabled(value);
}

void SoundManager::SetEffectsVolume(float value) {
  // The field may exceed 1 while the source may not: 1.5 is kept as 1.5 and played at 1, and -0.2
  // becomes 0 in both.
  _effectsVolume = std::max(value, 0.0f);
  _FGAudioSource->SetVolume(std::clamp(_effectsVolume, 0.0f, 1.0f));
}

void SoundManager::SetMusicVolume(float value) {
  _musicVolume = std::max(value, 0.0f);
  _BGAudioSource->SetVolume(std::clamp(_musicVolume, 0.0f, 1.0f));
}

void SoundManager::Play() {
  if (!_defaultBGClip) {
    Debug::LogWarning("Default Audio Clip is required for SoundManager ");
    return;
  }
  PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayBackgroundMusic(const AudioClipPtr& clip) {
  // A request made while sound is off is dropped, not queued, and the source keeps its earlier
  // clip.
  if (!_soundEnabled || !clip) return;
  _BGAudioSource->clip = clip;
  _BGAudioSource->loop = true;
  _BGAudioSource->Play();
}

void SoundManager::PlayEffect(const AudioClipPtr& clip) {
  if (!_soundEnabled || !clip) return;
  _FGAudioSource->PlayOneShot(clip);
}

void SoundManager::PlayEffect(const AudioClipPtr& clip, bool status) {
  _FGAudioSource->clip = clip;
  _FGAudioSource->loop = status;
  _FGAudioSource->Play();
}

void SoundManager::PlayVocal(const AudioClipPtr& clip) {
  if (!_soundEnabled || !clip) return;
  // Ends one-shots that are still sounding too, so they do not overlap the vocal.
  _FGAudioSource->Stop();
  _FGAudioSource->clip = clip;
  _FGAudioSource->Play();
}

void SoundManager::StopEffect(const AudioClipPtr&) { _FGAudioSource->Stop(); }

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource->isPlaying(); }

void SoundManager::PersistSetting() {
  Prefs::SetString(StorageKeys::SoundSettings, FlagText(_soundEnabled));
  // Saves straight away, so the setting does not depend on a later save.
  Prefs::Save();
}

}  // namespace tiptoe
