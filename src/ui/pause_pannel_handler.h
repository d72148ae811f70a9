#pragma once
// The pause panel's three buttons: they come in one after another (real time), and only then
// does the game stop; on resume they go in reverse, then the panel, then the controls come back.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

class PausePannelHandler : public Component {
 public:
  static constexpr const char* kTypeName = "PausePannelHandler";
  static void Describe(TypeBuilder<PausePannelHandler>& type);

  Ref<GameObject> Resume;
  Ref<GameObject> Restart;
  Ref<GameObject> MainMenu;

  void OnPausePannelOpen();
  void OnPausePannelClose();
};

}  // namespace tiptoe
