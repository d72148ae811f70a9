#pragma once
// The name panel's own component: its confirm button checks the typed name, warns about an
// empty or unprintable one, and hands a good one to the main menu, which keeps it.

#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;
class Text;

class ChangeNameHandler : public Component {
 public:
  static constexpr const char* kTypeName = "ChangeNameHandler";
  static void Describe(TypeBuilder<ChangeNameHandler>& type);

  Ref<Text> InputText;    // what the player typed
  Ref<Text> WarningText;  // its object is shown while the typed name is refused
  Ref<GameObject> ChangeNamePannel;  // first child = the window the tweens scale

  void SetNamePannel();
  void CloseNamePannel();
};

}  // namespace tiptoe
