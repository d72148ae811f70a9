#pragma once
// Writes a log line whenever something enters or leaves this object's trigger volume, and can
// sound a clip as it enters.

#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

namespace tiptoe {

class TriggerLog : public Component {
 public:
  static constexpr const char* kTypeName = "TriggerLog";
  static void Describe(TypeBuilder<TriggerLog>& type) { type.Field("enterClip", &TriggerLog::enterClip); }

  AudioClipPtr enterClip;  // played through the sound manager on each enter, when set
  int entered = 0, left = 0;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tiptoe
