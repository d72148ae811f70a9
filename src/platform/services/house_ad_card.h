#pragma once
// The full-screen card a house ad shows: a canvas above everything else with a dark backdrop
// that takes every pointer press, so nothing underneath can be clicked, while the game's own
// input is blocked (see InputSystem::BlockGameInput). It counts real time, so it runs the same
// while the game is paused.
//
//   Interstitial: the Close button appears after kCloseDelay seconds.
//   Rewarded:     a countdown of kRewardSeconds with a Skip button; at zero the reward is earned,
//                 Skip goes away and Close appears.
//
// The card reports once, when it goes: Closed (interstitial), Finished (rewarded, watched to the
// end) or Skipped. Its objects live in the scene that survives scene changes, under "HouseAd".

#include <functional>
#include <string>

#include "platform/objects/component.h"

namespace tiptoe {

class Text;

enum class HouseAdKind { Interstitial, Rewarded };
enum class HouseAdOutcome { Closed, Finished, Skipped };

class HouseAdCard : public Component {
 public:
  static constexpr const char* kTypeName = "HouseAdCard";
  static void Describe(TypeBuilder<HouseAdCard>& type);

  static constexpr float kCloseDelay = 1.0f;
  static constexpr float kRewardSeconds = 5.0f;
  static constexpr int kSortingOrder = 32000;  // above every canvas the game's content uses
  static constexpr const char* kObjectName = "HouseAd";

  // Builds the card and shows it now. `onRewardEarned` runs when a rewarded countdown reaches
  // zero; `onEnd` once, when the card goes.
  static HouseAdCard* Open(HouseAdKind kind, std::string headline, std::function<void()> onRewardEarned,
                           std::function<void(HouseAdOutcome)> onEnd);

  HouseAdKind kind = HouseAdKind::Interstitial;

  // Bound to the card's buttons.
  void Close();
  void Skip();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void End(HouseAdOutcome outcome);
  void Refresh();

  float elapsed_ = 0;
  bool rewardEarned_ = false;
  bool ended_ = false;
  bool blocking_ = false;
  std::function<void()> onRewardEarned_;
  std::function<void(HouseAdOutcome)> onEnd_;
  Ref<GameObject> close_, skip_;
  Ref<Text> countdown_;
};

}  // namespace tiptoe
