#include "ai/level_links.h"

#include <string_view>

#include "audio/sound_manager.h"
#include "platform/objects/game_object.h"
#include "platform/objects/type_registry.h"

namespace tiptoe::level_links {
namespace {

// The level controller and the UI manager are reached by their registered names and members, as
// buttons reach the operations bound to them.
Component* FirstOfType(std::string_view typeName) {
  for (Component* c : AllComponentsInCreationOrder())
    if (c->Type().name == typeName && IsFindable(*c, false)) return c;
  return nullptr;
}

GameObject* ObjectField(std::string_view typeName, std::string_view fieldName) {
  Component* owner = FirstOfType(typeName);
  if (!owner) return nullptr;
  const FieldInfo* field = owner->Type().FindField(fieldName);
  if (!field) return nullptr;
  void* address = field->address(static_cast<void*>(owner));
  switch (field->type->kind) {
    case FieldKind::ObjectRef: return static_cast<Ref<GameObject>*>(address)->Get();
    case FieldKind::ComponentRef: {
      auto* component = dynamic_cast<Component*>(static_cast<RefBase*>(address)->GetObject());
      return component ? component->gameObject() : nullptr;
    }
    default: return nullptr;
  }
}

void CallOn(std::string_view typeName, std::string_view operation) {
  if (Component* target = FirstOfType(typeName)) CallOperation(*target, operation);
}

}  // namespace

GameObject* Player() { return ObjectField("GamePlayHandler", "Player"); }
GameObject* Hud() { return ObjectField("GamePlayHandler", "vUi"); }
GameObject* PadPanel() { return ObjectField("GamePlayHandler", "PadPanel"); }
GameObject* DeadCamera() { return ObjectField("GamePlayHandler", "deadcam"); }

void DisableAimDot(GameObject* player) {
  if (!player) return;
  for (const auto& c : player->components())
    if (c->Type().name == "ChangePlayerDot") c->SetEnabled(false);
}

AudioClipPtr Clip(ClipField field) {
  AudioClipsSource* registry = AudioClipsSource::Instance.Get();
  return registry ? registry->*field : nullptr;
}

void PlayEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(Clip(field));
}

void StopEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffect(Clip(field));
}

void ShowLevelFailed() { CallOn("UIManager", "OnLevelFailedPannelShow"); }
void ShowLevelComplete() { CallOn("UIManager", "OnLevelCompletePannelShow"); }

}  // namespace tiptoe::level_links
