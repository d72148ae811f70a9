#include "menus/menu_services.h"

#include <string_view>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/objects/type_registry.h"

namespace tiptoe::MenuServices {
namespace {

// The first live component of the named type.
Component* FindManager(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  for (Component* c : AllComponentsInCreationOrder()) {
    if (type->isInstance(c) && !c->IsDestroying()) return c;
  }
  return nullptr;
}

void Call(std::string_view typeName, std::string_view operation) {
  if (Component* manager = FindManager(typeName)) CallOperation(*manager, operation);
}

}  // namespace

void SendGameData() { Call("BackendManager", "SendGameData"); }
void UpdatePlayerDisplayName() { Call("BackendManager", "UpdatePlayerDisplayName"); }

void ShowMenuBannerAndPreload() {
  for (const char* op : {"AssignBannerPoitions", "showBannerAd", "LoadInterstitial", "LoadRewardedVideoAD"})
    Call("MonetizationManager", op);
}

void ShowInterstitial() { Call("MonetizationManager", "ShowInterstitialMediation"); }

Leaderboard CurrentLeaderboard() { return {}; }

}  // namespace tiptoe::MenuServices
