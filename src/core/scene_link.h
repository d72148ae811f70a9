#pragma once
// A button's way to another scene: Open() asks the run's game manager (not one in this scene,
// which may be a duplicate on its way out) for a plain load of SceneName.

#include <string>

#include "platform/objects/component.h"

namespace tiptoe {

class SceneLink : public Component {
 public:
  static constexpr const char* kTypeName = "SceneLink";
  static void Describe(TypeBuilder<SceneLink>& type);

  std::string SceneName;

  void Open();
};

}  // namespace tiptoe
