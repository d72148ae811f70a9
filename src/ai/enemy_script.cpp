#include "ai/enemy_script.h"

#include "ai/chase_rules.h"
#include "audio/effect_clips.h"
#include "level/current_level.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tweens.h"
#include "player/change_player_dot.h"
#include "ui/ui_calls.h"

namespace tiptoe {
namespace {

void Show(const Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) o->SetActive(true);
}

}  // namespace

void EnemyScript::Describe(TypeBuilder<EnemyScript>& type) {
  type.Field("agent", &EnemyScript::agent)
      .Field("enemy", &EnemyScript::enemy)
      .Field("decisionDelay", &EnemyScript::decisionDelay)
      .Field("objectToChase", &EnemyScript::objectToChase)
      .Field("waypoints", &EnemyScript::waypoints)
      .Field("DeadCam", &EnemyScript::DeadCam)
      .Field("currentWaypoint", &EnemyScript::currentWaypoint)
      .Field("anim", &EnemyScript::anim)
      .Field("BlackFade", &EnemyScript::BlackFade)
      .Field("Check", &EnemyScript::Check)
      .Field("soundCheck", &EnemyScript::soundCheck)
      .Field("Rashes", &EnemyScript::Rashes)
      .Field("Bloods", &EnemyScript::Bloods)
      .Field("BlurImage", &EnemyScript::BlurImage)
      .Field("DeadObject", &EnemyScript::DeadObject)
      .Field("CameraMovement", &EnemyScript::CameraMovement)
      .Field("currentState", &EnemyScript::currentState);
  type.Operation("SetDestination", &EnemyScript::SetDestination)
      .Operation("DieAnimation", &EnemyScript::DieAnimation)
      .Operation("ClownDie", &EnemyScript::ClownDie);
}

void EnemyScript::Awake() {
  // The first one to wake keeps the place; a later one does not replace it.
  if (!Instance) Instance = this;
}

void EnemyScript::Start() {
  // The route is the level's own: every active object tagged "EnemyMovement", in scene order.
  waypoints.clear();
  for (GameObject* point : GameObject::FindGameObjectsWithTag("EnemyMovement")) waypoints.emplace_back(point);
  anim = GetComponent<Animator>();
  enemy = GetComponent<Rigidbody>();
  agent = GetComponent<NavMeshAgent>();
  figure_ = gameObject()->GetComponentInChildren<FigurePose>(true);
  // The method is named by a string, so renaming it means changing this text too.
  InvokeRepeating("SetDestination", 0.3f, decisionDelay);
  if (currentState == EnemyStates::Patrolling) HeadToWaypoint(waypoints, currentWaypoint, agent.Get());
}

void EnemyScript::Update() {
  if (deadCheck) return;
  // Once the level is over and the player is gone there is nobody to look for.
  GameObject* target = objectToChase.Get();
  if (!target) return;
  const float d = ChaseDistance(transform().position(), target->transform().position());
  const ChaseResult result = EnemyScriptResult(d);
  // The cast relies on EnemyStates using the same numbers as ChaseResult: a distance of 5 gives
  // Chasing, which is 1 in both.
  currentState = static_cast<EnemyStates>(result);
  ApplyChaseResult(result, kEnemyScriptNumbers, anim.Get(), agent.Get(), soundCheck);
  LookWhileChasing(figure_.Get(), currentState == EnemyStates::Chasing, target);
  switch (currentState) {
    case EnemyStates::Patrolling:
      PatrolStep(waypoints, currentWaypoint, kEnemyScriptNumbers.waypointReach, transform().position(), agent.Get());
      break;
    case EnemyStates::Chasing: break;  // SetDestination keeps it after the player
    case EnemyStates::Caught:
      // The state can stay Caught for many frames; Check lets the scene start on the first of them
      // only.
      if (Check) Catch();
      break;
  }
}

void EnemyScript::SetDestination() {
  // Runs on after a knock-out, with the state as it was then.
  FollowOrHold(currentState == EnemyStates::Chasing, objectToChase.Get(), agent.Get(), enemy.Get());
}

void EnemyScript::Catch() {
  Debug::Log("Attack Kr dia");
  Time::SetTimeScale(0.3f);
  if (GameObject* pad = current_level::PadPanel()) Tweens::Scale(pad, 0.0f, 0.01f);
  StopRunningSound();
  effect_clips::Play(&AudioClipsSource::Attack);
  GameObject* player = current_level::Player();
  if (!player) player = objectToChase.Get();
  ChangePlayerDot::DisableOn(player);
  Check = false;
  if (anim) anim->SetTrigger("slap");
  if (player)
    if (Transform* eyes = player->transform().GetChild(0)) eyes->gameObject()->SetActive(false);
  ShowDeathCamera(DeadCam.Get(), player);
  StartSequence(DeadEffect());
}

Sequence EnemyScript::DeadEffect() {
  // Real time throughout, tweens included: the scene plays at full speed under the slowed game.
  Show(DeadObject);
  co_await WaitRealSeconds(4.5f);
  if (GameObject* cam = DeadCam.Get())
    Tweens::ShakeRotation(cam, 0.8f, {0, 5, 5}, 5, 90, true).SetUpdate(UpdateMode::Unscaled);
  effect_clips::Play(&AudioClipsSource::Die);
  Show(Rashes);
  co_await WaitRealSeconds(1.2f);
  if (!Bloods.empty()) Show(Bloods[0]);
  co_await WaitRealSeconds(1);
  if (Bloods.size() > 1) Show(Bloods[1]);
  co_await WaitRealSeconds(1);
  if (GameObject* turn = CameraMovement.Get())
    Tweens::Rotate(turn, {0, 0, -70}, 1.3f).SetUpdate(UpdateMode::Unscaled);
  co_await WaitRealSeconds(1);
  Show(BlurImage);
  co_await WaitRealSeconds(2);
  ui_calls::ShowLevelFailed();
}

void EnemyScript::DieAnimation() {
  // Too late once it has caught the player: the death scene is under way and the level is lost.
  // Once down, a second shot finds nothing more to knock out.
  if (!Check || deadCheck) return;
  deadCheck = true;
  LookWhileChasing(figure_.Get(), false, nullptr);  // it falls looking straight ahead
  Debug::Log("Marna Chahia");
  if (anim) anim->SetTrigger("die");
  effect_clips::Play(&AudioClipsSource::Die);
  StartSequence(WaitToCompleteLevel());
}

Sequence EnemyScript::WaitToCompleteLevel() {
  co_await WaitRealSeconds(2);
  ui_calls::ShowLevelComplete();
}

void EnemyScript::ClownDie() {
  if (anim) anim->SetBool("die", true);
  StartSequence(clowndie());
}

Sequence EnemyScript::clowndie() {
  co_await WaitSeconds(4);
  ui_calls::ShowLevelComplete();
}

}  // namespace tiptoe
