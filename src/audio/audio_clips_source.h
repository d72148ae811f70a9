#pragma once
// The scene's clip registry: every sound the game plays is named by one of these fields. Each scene
// that plays sound carries one, and it registers itself as the Instance when its scene loads.

#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

namespace tiptoe {

class AudioClipsSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioClipsSource";
  static void Describe(TypeBuilder<AudioClipsSource>& type);

  static inline Ref<AudioClipsSource> Instance;

  AudioClipPtr MainMenuClip;
  AudioClipPtr LevelSelectionClip;
  AudioClipPtr GamePlayClip;
  AudioClipPtr PlayButtonClick;
  AudioClipPtr CloseButtonClip;
  AudioClipPtr GenericButtonClip;
  AudioClipPtr LevelFailedClip;
  AudioClipPtr LevelSuccessClip;
  AudioClipPtr AchievementUnlockedClip;
  AudioClipPtr JumpScars;
  AudioClipPtr typewritterEfect;
  AudioClipPtr grab;
  AudioClipPtr doorOpen;
  AudioClipPtr Rain;
  AudioClipPtr LevelFail;
  AudioClipPtr LevelComplete;
  AudioClipPtr Punch;
  AudioClipPtr Running;
  AudioClipPtr boyScream;
  AudioClipPtr wohAh;
  AudioClipPtr GirlScream;
  AudioClipPtr Fire;
  AudioClipPtr Laptop;
  AudioClipPtr Angry;
  AudioClipPtr Die;
  AudioClipPtr Attack;
  AudioClipPtr GlassBreak;
  AudioClipPtr Gun;

  void Awake() override;
};

}  // namespace tiptoe
