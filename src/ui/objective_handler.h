#pragma once
// The level's objective: shown whole on the HUD line from the first frame, and typed out letter
// by letter on the objective panel with a typing sound. The first touch (held pointer) shows the
// whole text at once; that skip happens once per scene. Typing ends with the panel.

#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/sequences/sequence.h"

namespace tiptoe {

class Text;

class ObjectiveHandler : public Component {
 public:
  static constexpr const char* kTypeName = "ObjectiveHandler";
  static void Describe(TypeBuilder<ObjectiveHandler>& type);

  std::vector<std::string> ObjectiveDescriptions;  // level n at index n − 1
  Ref<Text> ObjDesText;                            // held, unused
  Ref<Text> _text;                                 // the objective panel's text, typed into
  Ref<Text> HUDObjective;                          // the HUD line
  float letterPause = 0.05f;                       // scaled seconds after each letter's frame
  Ref<GameObject> OkButton;                        // held, unused

  static inline Ref<ObjectiveHandler> Instance;

  // The objective of the level being played; empty (with an error line) when none is written
  // for it.
  std::string CurrentObjective() const;
  // Empties the panel's text and types `msg` into it, one character at a time: the character, a
  // typing sound, one frame, then letterPause seconds of scaled time. Replaces a typing under way.
  void WriteText(std::string msg);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Sequence TypeText();

  std::string message;
  bool check = false;
  SequenceId typing_ = 0;
};

}  // namespace tiptoe
