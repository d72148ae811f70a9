/*
 * Builds a toast from scratch in code: a root object with its own canvas, a dark box and a
 * stretched label. Show does all the set-up, and Update then counts the time and destroys the root
 * with everything under it.
 */
#include "services/toast.h"

#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tiptoe {

void Toast::Show(const std::string& text) {
  Debug::Log(text);
  // Runs before the new Toast component exists, so the loop can't destroy the message being shown.
  for (Toast* old : FindObjectsOfType<Toast>()) Destroy(old->gameObject());
  GameObject* root = GameObject::Create(kObjectName);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  DontDestroyOnLoad(root);
  GameObject* box = GameObject::Create("Box");
  box->transform().SetParent(&root->transform(), false);
  auto* rect = box->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0};
  // Anchors and pivot sit at the bottom centre, so the 100-high box spans 160 to 260 units above
  // the bottom edge.
  rect->anchoredPosition = {0, 160};
  rect->sizeDelta = {800, 100};
  auto* background = box->AddComponent<Image>();
  background->color = {0.1f, 0.1f, 0.1f, 0.85f};
  background->raycastTarget = false;  // a toast never takes a click meant for what is below
  GameObject* label = GameObject::Create("Text");
  label->transform().SetParent(&box->transform(), false);
  label->AddComponent<RectTransform>()->Stretch();
  auto* message = label->AddComponent<Text>();
  message->text = text;
  message->fontSize = 44;
  message->alignment = TextAnchor::MiddleCenter;
  message->raycastTarget = false;
  root->AddComponent<Toast>();
}

void Toast::Update() {
  // Unscaled time lets the toast run out even while the game's time scale is zero.
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ >= kSeconds) Destroy(gameObject());
}

}  // namespace tiptoe
