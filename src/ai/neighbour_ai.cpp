/*
 * Runs a three-state chase in which the distance to the player picks the state. Update applies a
 * change and steps the patrol, while SetDestination steers the chase on its own timer, and the two
 * work together through currentState. The first frame spent in Caught calls Catch, which slows
 * time and starts Dead; Dead swaps cameras, waits and reports the lost level. ClownDie starts a
 * separate timed path to the won level.
 */
#include "ai/neighbour_ai.h"

#include "ai/chase_rules.h"
#include "audio/effect_clips.h"
#include "level/current_level.h"
#include "platform/frame/time.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image_tweens.h"
#include "player/change_player_dot.h"
#include "ui/ui_calls.h"

namespace tiptoe {

void NeighbourAI::Describe(TypeBuilder<NeighbourAI>& type) {
  type.Field("agent", &NeighbourAI::agent)
      .Field("enemy", &NeighbourAI::enemy)
      .Field("decisionDelay", &NeighbourAI::decisionDelay)
      .Field("objectToChase", &NeighbourAI::objectToChase)
      .Field("waypoints", &NeighbourAI::waypoints)
      .Field("Deadcam", &NeighbourAI::Deadcam)
      .Field("currentWaypoint", &NeighbourAI::currentWaypoint)
      .Field("anim", &NeighbourAI::anim)
      .Field("BlackFade", &NeighbourAI::BlackFade)
      .Field("Check", &NeighbourAI::Check)
      .Field("soundCheck", &NeighbourAI::soundCheck)
      .Field("currentState", &NeighbourAI::currentState);
  type.Operation("SetDestination", &NeighbourAI::SetDestination).Operation("ClownDie", &NeighbourAI::ClownDie);
}

void NeighbourAI::Awake() {
  if (!Instance) Instance = this;
}

void NeighbourAI::Start() {
  anim = GetComponent<Animator>();
  enemy = GetComponent<Rigidbody>();
  agent = GetComponent<NavMeshAgent>();
  figure_ = gameObject()->GetComponentInChildren<FigurePose>(true);
  // The first call comes after 0.3 s, the rest every decisionDelay seconds; the string is the name
  // registered in Describe.
  InvokeRepeating("SetDestination", 0.3f, decisionDelay);
  if (currentState == AIState::Patrolling) HeadToWaypoint(waypoints, currentWaypoint, agent.Get());
}

void NeighbourAI::Update() {
  // Once the level is over and the player is gone there is nobody to look for.
  GameObject* target = objectToChase.Get();
  if (!target) return;
  const float d = ChaseDistance(transform().position(), target->transform().position());
  // An empty result skips ApplyChaseResult, so currentState carries over from earlier frames.
  if (std::optional<ChaseResult> result = NeighbourResult(d)) {
    currentState = static_cast<AIState>(*result);
    ApplyChaseResult(*result, kNeighbourNumbers, anim.Get(), agent.Get(), soundCheck);
  }
  LookWhileChasing(figure_.Get(), currentState == AIState::Chasing, target);
  switch (currentState) {
    case AIState::Patrolling:
      PatrolStep(waypoints, currentWaypoint, kNeighbourNumbers.waypointReach, transform().position(), agent.Get());
      break;
    case AIState::Chasing: break;  // SetDestination keeps it after the player
    case AIState::Caught:
      // The state can stay Caught for many frames; Catch clears Check, so the catch runs once.
      if (Check) Catch();
      break;
  }
}

void NeighbourAI::SetDestination() {
  FollowOrHold(currentState == AIState::Chasing, objectToChase.Get(), agent.Get(), enemy.Get());
}

void NeighbourAI::Catch() {
  Time::SetTimeScale(0.3f);
  if (GameObject* hud = current_level::Hud()) Tweens::Scale(hud, 0.0f, 0.01f);
  StopRunningSound();
  Check = false;
  if (anim) anim->SetTrigger("slap");
  if (Image* fade = BlackFade.Get()) {
    fade->gameObject()->SetActive(true);
    fade->color.a = 0;
    // A cross-fade runs evenly, like the pause dimming: no ease.
    Tweens::Fade(fade, 1.0f, 2.0f).SetEase(Ease::Linear);
  }
  StartSequence(Dead());
}

Sequence NeighbourAI::Dead() {
  StopRunningSound();
  GameObject* player = current_level::Player();
  if (!player) player = objectToChase.Get();
  if (player) {
    // Only the first child is tried for a camera; without one this step is skipped and the death
    // camera is still shown.
    if (Transform* eyes = player->transform().GetChild(0))
      if (Camera* camera = eyes->gameObject()->GetComponent<Camera>()) camera->SetEnabled(false);
    ChangePlayerDot::DisableOn(player);
  }
  ShowDeathCamera(Deadcam.Get(), player);
  if (agent) agent->speed = 0;
  co_await WaitSeconds(1.15f);  // scaled: 3.83 s of real time at the catch's 0.3
  // This point is 1.15 s into a linear 2 s fade, so the black is only about 58% opaque.
  effect_clips::Play(&AudioClipsSource::LevelFail);
  ui_calls::ShowLevelFailed();
}

void NeighbourAI::ClownDie() {
  if (anim) anim->SetBool("die", true);
  StartSequence(clowndie());
}

Sequence NeighbourAI::clowndie() {
  co_await WaitSeconds(4);
  ui_calls::ShowLevelComplete();
}

}  // namespace tiptoe
