#include "ui/objective_handler.h"

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "platform/input/input.h"
#include "platform/log/debug_log.h"
#include "platform/ui/text.h"

namespace tiptoe {

void ObjectiveHandler::Describe(TypeBuilder<ObjectiveHandler>& type) {
  type.Field("ObjectiveDescriptions", &ObjectiveHandler::ObjectiveDescriptions)
      .Field("ObjDesText", &ObjectiveHandler::ObjDesText)
      .Field("_text", &ObjectiveHandler::_text)
      .Field("HUDObjective", &ObjectiveHandler::HUDObjective)
      .Field("letterPause", &ObjectiveHandler::letterPause)
      .Field("OkButton", &ObjectiveHandler::OkButton)
      .Operation("WriteText", &ObjectiveHandler::WriteText);
}

void ObjectiveHandler::Awake() {
  if (!Instance) Instance = this;
}

void ObjectiveHandler::Start() { HUDObjective->SetText(CurrentObjective()); }

std::string ObjectiveHandler::CurrentObjective() const {
  const int level = GameManager::Instance ? GameManager::Instance->SelectedLevel : 0;
  if (level < 1 || level > static_cast<int>(ObjectiveDescriptions.size())) {
    Debug::LogError("No objective is written for level " + std::to_string(level) + " (ObjectiveDescriptions holds " +
                    std::to_string(ObjectiveDescriptions.size()) + ")");
    return {};
  }
  return ObjectiveDescriptions[static_cast<std::size_t>(level - 1)];
}

void ObjectiveHandler::WriteText(std::string msg) {
  message = std::move(msg);
  _text->SetText("");
  // A new text replaces one still being typed, rather than typing both into the one text.
  StopSequence(typing_);
  typing_ = StartSequence(TypeText());
}

Sequence ObjectiveHandler::TypeText() {
  const std::string typed = message;
  // One letter is one character: a UTF-8 lead byte with its continuation bytes.
  for (std::size_t at = 0; at < typed.size();) {
    // Once the panel has closed (OK by key, or the cut-scene's end, without a touch to skip)
    // nobody reads the typing: the text is whole and the typing sound stops with the panel.
    if (at > 0 && !_text->gameObject()->activeInHierarchy()) {
      _text->SetText(typed);
      co_return;
    }
    std::size_t end = at + 1;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
    _text->text.append(typed, at, end - at);
    at = end;
    if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
      sound->PlayEffect(AudioClipsSource::Instance->typewritterEfect);
    co_await NextFrame();
    co_await WaitSeconds(letterPause);
  }
}

void ObjectiveHandler::Update() {
  // Set by the first hold whether or not anything is being typed, so a text written after it
  // cannot be skipped.
  if (check || !Input::GetMouseButton(0)) return;
  check = true;
  // Stops every sequence of this component, not only the typing.
  StopAllSequences();
  // Shows the level's objective and not `message`, so any other text given to WriteText is
  // replaced by it.
  _text->SetText(CurrentObjective());
}

}  // namespace tiptoe
