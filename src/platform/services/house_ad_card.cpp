/*
 * Shows a full-screen ad card built from UI objects and reports how it ended. Open builds the tree
 * and hands over the callbacks, Update advances the timer, and Refresh derives the visible buttons
 * and the countdown from it. Close and Skip are reached by operation name from the buttons and
 * both finish through End, which reports one outcome at most. Game input is blocked from Awake
 * until OnDestroy.
 */
#include "platform/services/house_ad_card.h"

#include <cmath>

#include "platform/frame/time.h"
#include "platform/input/input_system.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

// Adds the RectTransform itself, so it is meant for a newly created object. Both anchors get the
// same point.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

GameObject* Child(GameObject* parent, std::string name) {
  GameObject* child = GameObject::Create(std::move(name));
  child->transform().SetParent(&parent->transform(), false);
  return child;
}

Text* Label(GameObject* parent, std::string name, std::string text, int fontSize, Vector2 position, Vector2 size) {
  GameObject* object = Child(parent, std::move(name));
  Place(object, {0.5f, 0.5f}, position, size);
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  // The caption must not take the hit itself; on a button the click belongs to the Image behind
  // it.
  label->raycastTarget = false;
  return label;
}

GameObject* CardButton(GameObject* card, std::string name, std::string caption, std::string operation, Vector2 position) {
  GameObject* object = Child(card, name);
  Place(object, {0.5f, 0.5f}, position, {360, 110});
  object->AddComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
  // The click is bound by text: the operation must match a name registered in Describe, and the
  // target must be the object that carries the HouseAdCard.
  UiCall call;
  call.target = card;
  call.component = HouseAdCard::kTypeName;
  call.operation = std::move(operation);
  object->AddComponent<Button>()->onClick.push_back(call);
  Text* label = Label(object, "Label", std::move(caption), 48, {0, 0}, {360, 110});
  label->color = {0.1f, 0.1f, 0.1f, 1};
  return object;
}

}  // namespace

void HouseAdCard::Describe(TypeBuilder<HouseAdCard>& type) {
  type.Operation("Close", &HouseAdCard::Close);
  type.Operation("Skip", &HouseAdCard::Skip);
}

HouseAdCard* HouseAdCard::Open(HouseAdKind kind, std::string headline, std::function<void()> onRewardEarned,
                               std::function<void(HouseAdOutcome)> onEnd) {
  GameObject* root = GameObject::Create(kObjectName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  Object::DontDestroyOnLoad(root);

  GameObject* backdrop = Child(root, "Backdrop");
  backdrop->AddComponent<RectTransform>()->Stretch();
  // Opaque and hit-taking: nothing underneath can be seen through or clicked.
  backdrop->AddComponent<Image>()->color = {0.08f, 0.09f, 0.14f, 1};

  GameObject* card = Child(root, "Card");
  Place(card, {0.5f, 0.5f}, {0, 0}, {1200, 700});
  card->AddComponent<Image>()->color = {0.2f, 0.32f, 0.5f, 1};
  Label(card, "Headline", std::move(headline), 72, {0, 180}, {1100, 160});
  Label(card, "Tag", kind == HouseAdKind::Rewarded ? "Rewarded ad" : "Ad", 36, {0, 300}, {1100, 60});

  auto* self = card->AddComponent<HouseAdCard>();
  self->kind = kind;
  self->onRewardEarned_ = std::move(onRewardEarned);
  self->onEnd_ = std::move(onEnd);
  // Close and Skip share one position on a rewarded card. Refresh keeps just one of them active,
  // depending on whether the reward has been earned.
  self->close_ = CardButton(card, "Close", "Close", "Close", {0, -220});
  if (kind == HouseAdKind::Rewarded) {
    self->skip_ = CardButton(card, "Skip", "Skip", "Skip", {0, -220});
    self->countdown_ = Label(card, "Countdown", "", 60, {0, 0}, {800, 100});
  }
  // Sets the buttons and countdown before the first Update; it needs kind and the handles assigned
  // above.
  self->Refresh();
  return self;
}

void HouseAdCard::Awake() {
  InputSystem::Current().BlockGameInput();
  blocking_ = true;
}

void HouseAdCard::Update() {
  if (ended_) return;
  // Unscaled time keeps the ad's timer running when the game's time scale is 0.
  elapsed_ += Time::unscaledDeltaTime();
  if (kind == HouseAdKind::Rewarded && !rewardEarned_ && elapsed_ >= kRewardSeconds) {
    // Set before the callback runs, so the reward is granted only once. The Refresh below then
    // offers Close in the same frame.
    rewardEarned_ = true;
    if (onRewardEarned_) onRewardEarned_();
  }
  Refresh();
}

void HouseAdCard::Refresh() {
  const bool rewarded = kind == HouseAdKind::Rewarded;
  const bool canClose = rewarded ? rewardEarned_ : elapsed_ >= kCloseDelay;
  // The handles are checked because an ad that isn't rewarded has no skip button or countdown.
  if (GameObject* close = close_.Get()) close->SetActive(canClose);
  if (GameObject* skip = skip_.Get()) skip->SetActive(rewarded && !rewardEarned_);
  if (Text* countdown = countdown_.Get()) {
    // Rounds up, so 2.3 seconds left reads as 3 and the count doesn't show 0 while time remains.
    const int left = static_cast<int>(std::ceil(kRewardSeconds - elapsed_));
    countdown->text = rewardEarned_ ? "Reward earned" : "Reward in " + std::to_string(left > 0 ? left : 0);
  }
}

// Repeats the condition from Refresh, so a call that arrives while the button is hidden has no
// effect. A rewarded ad ends as Finished, any other as Closed.
void HouseAdCard::Close() {
  const bool canClose = kind == HouseAdKind::Rewarded ? rewardEarned_ : elapsed_ >= kCloseDelay;
  if (canClose) End(kind == HouseAdKind::Rewarded ? HouseAdOutcome::Finished : HouseAdOutcome::Closed);
}

void HouseAdCard::Skip() {
  if (kind == HouseAdKind::Rewarded && !rewardEarned_) End(HouseAdOutcome::Skipped);
}

// The first outcome wins; later calls return at once, and Update stops counting.
void HouseAdCard::End(HouseAdOutcome outcome) {
  if (ended_) return;
  ended_ = true;
  // This component sits on the card, whose parent is the root made in Open. Destroying the root
  // takes the backdrop along with the card.
  Destroy(gameObject()->transform().parent()->gameObject());
  if (onEnd_) onEnd_(outcome);
}

// Releases the block taken in Awake, once, even when the card is destroyed without going through
// End. In that case onEnd_ isn't called.
void HouseAdCard::OnDestroy() {
  if (!blocking_) return;
  blocking_ = false;
  InputSystem::Current().UnblockGameInput();
}

}  // namespace tiptoe
