/*
 * Keeps sound clips in one process-wide map by name. Register puts immutable clips in, Find hands
 * out shared pointers, and the field type lets an asset field be filled from a clip name through
 * Find.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <map>

namespace tiptoe {
namespace {

// Built on first use, so even static initialisers can register clips. std::less<> allows lookup by
// string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Library() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}

}  // namespace

AudioClipPtr AudioClips::Register(std::string name, AudioClip clip) {
  clip.name = name;
  clip.length = std::max(clip.length, 0.0f);
  // A length of 0 is derived from the samples: 88200 samples at 44100 Hz in 2 channels last 1
  // second. A zero frequency or channel count would divide by zero, so the length then stays 0.
  if (clip.length == 0 && !clip.samples.empty() && clip.frequency > 0 && clip.channels > 0)
    clip.length = static_cast<float>(clip.samples.size()) / static_cast<float>(clip.frequency * clip.channels);
  auto stored = std::make_shared<const AudioClip>(std::move(clip));
  Library()[std::move(name)] = stored;
  return stored;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  auto it = Library().find(name);
  return it == Library().end() ? nullptr : it->second;
}

bool AudioClips::Remove(std::string_view name) {
  auto it = Library().find(name);
  if (it == Library().end()) return false;
  Library().erase(it);
  return true;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Library()) names.push_back(name);
  return names;
}

const FieldType& FieldTraits<AudioClipPtr>::Type() {
  static const FieldType t = [] {
    FieldType type = detail::Simple(FieldKind::Asset, "AudioClip");
    type.assetKind = "AudioClip";
    type.setAsset = [](void* field, std::string_view name) {
      AudioClipPtr clip = AudioClips::Find(name);
      // An unknown name leaves the field as it was.
      if (!clip) return false;
      *static_cast<AudioClipPtr*>(field) = std::move(clip);
      return true;
    };
    return type;
  }();
  return t;
}

}  // namespace tiptoe
