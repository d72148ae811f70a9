#pragma once
// The loading screen: loads the gameplay scene in the background and fills its bar with the
// progress. The bar is shown from the first drawn frame on.

#include <string>

#include "platform/objects/component.h"
#include "platform/ui/image.h"

namespace tiptoe {

class LoadingScriptHandler : public Component {
 public:
  static constexpr const char* kTypeName = "LoadingScriptHandler";
  static void Describe(TypeBuilder<LoadingScriptHandler>& type);

  std::string LoadingSceneName = "GamePlay";
  Ref<Image> sliderBar;

  void Start() override;
  void Update() override;

 private:
  Sequence LoadNewScene(std::string sceneName);

  bool loadScene = false;  // true once the background load has started
};

}  // namespace tiptoe
