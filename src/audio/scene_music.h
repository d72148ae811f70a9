#pragma once
// Starts one of the scene's registry clips as background music when the scene starts, through the
// sound manager. Scenes whose own handler starts their music do not need it.

#include <string>

#include "platform/objects/component.h"

namespace tiptoe {

class SceneMusic : public Component {
 public:
  static constexpr const char* kTypeName = "SceneMusic";
  static void Describe(TypeBuilder<SceneMusic>& type);

  std::string clip = "MainMenuClip";  // the name of a clip field of AudioClipsSource

  void Start() override;
};

}  // namespace tiptoe
