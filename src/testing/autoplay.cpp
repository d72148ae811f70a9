#include "testing/autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ai/enemy_script.h"
#include "platform/input/first_person_controller.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "player/grab_things_script.h"
#include "player/interaction_tags.h"
#include "player/open_respective_door.h"
#include "testing/autoplay_timing.h"
#include "testing/game_run.h"
#include "testing/level_entry.h"
#include "testing/object_lookup.h"
#include "testing/player_pilot.h"
#include "testing/state_hash.h"
#include "testing/threats.h"
#include "testing/ui_hands.h"

namespace tiptoe {
namespace {

constexpr const char* kCompletePanel = "HUD/LevelCompletePannel";
constexpr const char* kFailedPanel = "HUD/LevelFailedPannel";
constexpr const char* kOfferPanel = "HUD/WatchVideoPannel";
// Tried in this order by WalkTo when the offered door's own button cannot be clicked.
constexpr const char* kDoorButtons[] = {"OpenLivingRoomDoor", "Opendoor55", "OpenKitchenDoor", "OpenBathroomDoor",
                                        "OpenParentsDoor", "OpenChildsDoor", "OpenStudyDoor", "OpenFrontDoor",
                                        "OpenBackDoor"};

// Distance on the ground plane. Height is ignored, so an object on a table or a wall counts as
// near when the player stands below it.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

constexpr float kMargin = 0.8f;        // metres a plan keeps outside every chase distance
constexpr float kLiveMargin = 0.2f;    // closer than this on the way, the bot stops and thinks again
constexpr double kLookAhead = 40;      // seconds of the rounds a plan looks at
constexpr double kDoorSeconds = 3.0;   // held up at a closed door, its swing included
constexpr float kBeforeDoor = 0.6f;    // where the closed leaf holds the player up
constexpr float kOpenFrom = 1.2f;      // where to stand to open a door: at its volume's edge, off its leaf
constexpr const char* kDanger = "an enemy came too close to the way";

// The doorways whose doors are shut.
std::vector<Doorway> ShutDoors() {
  std::vector<Doorway> shut;
  for (const Doorway& doorway : Doorways()) {
    OpenRespectiveDoor* door = doorway.door;
    if (door->Doors.empty() || door->DoorOpenPositions.empty() || !door->Doors[0]) continue;
    const float yaw = door->Doors[0]->transform().localEulerAngles().y;
    float apart = std::fmod(std::fabs(yaw - door->DoorOpenPositions[0].y), 360.0f);
    apart = std::min(apart, 360.0f - apart);
    if (apart < 30) continue;  // open already (the doctor opens the doors he walks through)
    shut.push_back(doorway);
  }
  return shut;
}

class Bot {
 public:
  Bot(GameRun& run, int level) : run_(run), pilot_(run), level_(level) {}

  // Every frame of the bot's own: notes the closest enemy and the items stolen.
  void Watch() {
    FirstPersonController* fpc = PlayerPilot::Controller();
    if (!fpc) return;
    seen_ = ActiveThreats();
    for (const Threat& t : seen_) {
      if (t.knockedOut) continue;  // it may still walk on to the player, but catches nobody
      const float d = Flat(t.position, fpc->transform().position());
      closest_ = closest_ == 0 ? d : std::min(closest_, d);
    }
    int stolen = 0;
    for (GrabThingsScript* item : FindObjectsOfTypeKept<GrabThingsScript>(true)) stolen += item->stolen() ? 1 : 0;
    stolen_ = std::max(stolen_, stolen);
  }

  bool Ended() const { return Shown(complete_, kCompletePanel) || Shown(failed_, kFailedPanel) || Shown(offer_, kOfferPanel); }

  // A panel asked after every frame, found once: a look-up by path walks every object's path. A
  // panel not found (yet), or gone since, is looked up again.
  static bool Shown(Ref<GameObject>& panel, const char* path) {
    if (!panel) {
      const LookupResult found = LookUpObject(path);
      if (!found.object) return false;
      panel = found.object;
    }
    return panel->activeInHierarchy();
  }

  static std::optional<Vector3> PlayerAt() {
    FirstPersonController* fpc = PlayerPilot::Controller();
    if (!fpc) return std::nullopt;
    return fpc->transform().position();
  }

  // A closed door on the way whose open button is offered to the player now.
  static OpenRespectiveDoor* OfferedDoor(const std::vector<OpenRespectiveDoor*>& onTheWay) {
    for (OpenRespectiveDoor* door : onTheWay)
      if (door->enabled() && door->DoorOpenButton && door->DoorOpenButton->activeInHierarchy()) return door;
    return nullptr;
  }

  // Walks there, opening each closed door the way goes through as soon as it offers its button;
  // with `careful`, stops (kDanger) when an enemy comes close to the player. Doors it only passes
  // stay shut: an open door can swing into the corridor.
  std::string WalkTo(Vector3 target, float near, bool careful) {
    int doorsOpened = 0;
    for (int leg = 0; leg < 40; ++leg) {
      auto from = PlayerAt();
      if (!from) return "there is no active player to walk with";
      const std::optional<Walk> way = PlanWalk(*from, target, ShutDoors());
      const std::vector<OpenRespectiveDoor*> doors = way ? way->doors : std::vector<OpenRespectiveDoor*>{};
      OpenRespectiveDoor* door = nullptr;
      bool danger = false;
      PilotResult r = pilot_.WalkTo(target, near, 90, [&] {
        Watch();
        if (Ended()) return true;
        door = OfferedDoor(doors);
        if (door) return true;
        danger = careful && TooClose(seen_);
        return danger;
      });
      if (r.ok) return {};
      if (Ended()) return "the level ended on the way";
      if (danger) return kDanger;
      if (!door) door = OfferedDoor(doors);
      if (door) {
        // Buttons of neighbouring doors can lie on one another: the one on top is pressed, and
        // the other door offers its button again next time round.
        if (std::string blocked = ClickObject(run_, *door->DoorOpenButton); !blocked.empty()) {
          for (const char* name : kDoorButtons)
            if (IsShown(name) && ClickNamed(run_, name).empty()) break;
        }
        if (++doorsOpened > 12) return "a door on the way does not open";
        Idle(1.6);  // the door swings
        continue;
      }
      return r.error;
    }
    return "too many stops on the way to the target";
  }

  void Idle(double seconds) {
    // Clears the movement input first, as the player would otherwise keep walking through the
    // wait.
    run_.Move({0, 0});
    const double until = run_.realTime() + seconds;
    while (run_.realTime() < until && !Ended()) {
      Watch();
      run_.Frame();
    }
  }

  // An enemy runs at the player, or one on its round is about to (`threats`: as seen this frame).
  static bool TooClose(const std::vector<Threat>& threats) {
    auto at = PlayerAt();
    if (!at) return false;
    for (const Threat& t : threats) {
      if (t.knockedOut) continue;
      if (t.state != 0 || Flat(t.position, *at) < t.chaseRadius + kLiveMargin) return true;
    }
    return false;
  }

  // Waits for the button to show before clicking, since buttons appear a little after the move
  // that brings them up. The error tells a button that stayed hidden from a click that failed.
  std::string Press(const std::string& button, double wait = 2.0) {
    if (!RunUntil(run_, [&] { return IsShown(button); }, wait)) return button + " did not show";
    return ClickNamed(run_, button);
  }

  std::string LookAt(const std::string& name) {
    LookupResult found = LookUpObject(name);
    if (!found.object) return found.error;
    PilotResult r = pilot_.LookAt(found.object->transform().position());
    return r.ok ? std::string() : r.error;
  }

  // On failure `error` is filled and the returned position means nothing. On success `error` is
  // left untouched, so the caller must pass an empty one and test it.
  Vector3 PositionOf(const std::string& name, std::string& error) {
    LookupResult found = LookUpObject(name);
    if (!found.object) {
      error = found.error;
      return {};
    }
    return found.object->transform().position();
  }

  // The closing slash matters to the prefix test in ThrowAtTarget: "Levels/L1/" does not match an
  // object under "Levels/L10/".
  std::string Level() const { return "Levels/L" + std::to_string(level_) + "/"; }

  // --- Timing the way past the rounds

  // The way from `from` to `to` as the player will walk it, held up at each shut door it crosses.
  std::optional<Walk> PlanWalk(Vector3 from, Vector3 to, const std::vector<Doorway>& shut) {
    NavMeshPath path = paths_.Path(from, to);
    if (path.status == NavMeshPathStatus::Invalid || path.corners.empty()) return std::nullopt;
    Walk walk;
    walk.corners = std::move(path.corners);
    walk.pauseSeconds = kDoorSeconds;
    float along = 0;
    for (std::size_t i = 1; i < walk.corners.size(); ++i) {
      const Vector3 a = walk.corners[i - 1], b = walk.corners[i];
      const float leg = Flat(a, b);
      for (const Doorway& d : shut)
        if (auto u = d.Crossing(a, b); u && std::find(walk.doors.begin(), walk.doors.end(), d.door) == walk.doors.end()) {
          // Held up by the leaf a little before the doorway.
          walk.pauseAt.push_back(std::max(0.0f, along + *u * leg - kBeforeDoor));
          walk.doors.push_back(d.door);
          walk.doorSteps.push_back(d.Before(a, kOpenFrom));
        }
      along += leg;
    }
    std::sort(walk.pauseAt.begin(), walk.pauseAt.end());
    return walk;
  }

  // Places on the navmesh to wait at, a grid over the house and the garden.
  const std::vector<Vector3>& Hideouts() {
    if (hideouts_.empty())
      for (float z = -19; z <= 17; z += 2.0f)
        for (float x = -22; x <= 22; x += 2.0f)
          if (auto p = NavMesh::SamplePosition({x, 0, z}, 0.6f)) hideouts_.push_back(*p);
    return hideouts_;
  }

  // The earliest wait before setting out along `onward` (after `before`) that keeps clear of
  // every round, or a negative number.
  static double EarliestStart(const Foresight& sight, const std::vector<Leg>& before, const Walk& onward, double dwell) {
    std::vector<Leg> legs = before;
    legs.push_back({onward, 0});
    for (double wait = 0; wait <= kLookAhead; wait += 0.5) {
      legs.back().wait = wait;
      if (sight.PlanMargin(legs, dwell, false, kMargin + 0.4f) >= kMargin + 0.4f) return wait;
    }
    return -1;
  }

  // How long one can stand at `p` from `after` seconds on before a round comes near (capped).
  static double SafeHold(const Foresight& sight, Vector3 p, double after, float margin = kMargin) {
    double held = 0;
    for (; held < 20; held += 0.5)
      if (sight.Margin(p, after + held) < margin) break;
    return held;
  }

  struct Move {
    std::optional<Vector3> hideout;  // walk there first; none: wait where the player is
  };

  // Where to be while the way to `target` is not clear: here, or at a hideout from which the
  // target is reached soonest (or, when no plan reaches it, that stays safe the longest).
  Move NextMove(const Foresight& sight, Vector3 at, const Walk& direct, double dwell, const std::vector<Doorway>& shut) {
    double best = 1e9;
    Move move;
    if (double wait = EarliestStart(sight, {}, direct, dwell); wait >= 0) best = wait + direct.Duration(2.8f);
    const double hereHold = SafeHold(sight, at, 0);
    double bestHold = hereHold;
    std::optional<Vector3> longest;
    const Vector3 target = direct.End();
    for (const Vector3& h : Hideouts()) {
      if (Flat(h, at) < 1.0f || Flat(h, at) > 22) continue;
      std::optional<Walk> there = PlanWalk(at, h, shut);
      if (!there || there->Length() > 28 || Flat(there->End(), h) > 0.5f) continue;
      const std::vector<Leg> first{{*there, 0}};
      if (sight.PlanMargin(first, 2.0, true, kMargin) < kMargin) continue;
      const double arrive = there->Duration(2.8f);
      if (std::optional<Walk> onward = PlanWalk(h, target, shut)) {
        const double lower = arrive + onward->Duration(2.8f);
        if (lower + 1.0 < best) {
          if (double wait = EarliestStart(sight, first, *onward, dwell); wait >= 0 && lower + wait + 1.0 < best) {
            best = lower + wait + 1.0;  // a move has to win by a second over staying put
            move.hideout = h;
          }
        }
      }
      if (double hold = SafeHold(sight, h, arrive); hold > bestHold + 1.0) {
        bestHold = hold;
        longest = h;
      }
    }
    if (best >= 1e9 && hereHold < 4.0) move.hideout = longest;
    return move;
  }

  // Walks to `target` (within `near`, or as close as the navmesh goes) when the rounds leave the
  // way clear for the walk and `dwell` seconds there; until then waits, or hides.
  std::string Reach(Vector3 target, float near, double dwell, bool opensDoorsFirst = true) {
    const double until = run_.realTime() + 150;
    double replanAt = 0;
    int hideFailures = 0, doorsTried = 0;
    Move move;
    while (!Ended()) {
      auto at = PlayerAt();
      if (!at) return "there is no active player to walk with";
      if (run_.realTime() > until) return "no safe moment to set out came in 150 s";
      const std::vector<Doorway> shut = ShutDoors();
      std::optional<Walk> direct = PlanWalk(*at, target, shut);
      if (!direct) return "no navmesh path to the target";
      if (opensDoorsFirst && doorsTried < 3 && !direct->pauseAt.empty() && direct->pauseAt.front() > 0.3f) {
        ++doorsTried;
        // A shut door on the way: open it first, from the edge of its volume where its button
        // shows, when standing there is safe, so that the walk on does not stand still where a
        // round comes by.
        const Vector3 door = direct->doorSteps.front();
        if (std::string e = Reach(door, 0.3f, kDoorSeconds + 0.5, false); !e.empty()) return e;
        if (OpenRespectiveDoor* offered = OfferedDoor(direct->doors)) {
          ClickObject(run_, *offered->DoorOpenButton);
          Idle(1.6);
        }
        continue;
      }
      const Foresight sight(ActiveThreats(), kLookAhead, &paths_);
      if (!sight.anyoneChasing() && sight.PlanMargin({{*direct, 0}}, dwell, true, kMargin) >= kMargin) {
        const std::string walked = WalkTo(target, near, true);
        if (walked != kDanger) return walked;
        replanAt = 0;
        continue;
      }
      if (run_.realTime() >= replanAt || SafeHold(sight, *at, 0) < 2.0) {
        move = NextMove(sight, *at, *direct, dwell, shut);
        replanAt = run_.realTime() + 1.0;
      }
      if (move.hideout) {
        const Vector3 hideout = *move.hideout;
        move.hideout.reset();
        const std::string walked = WalkTo(hideout, 0.6f, false);
        if (Ended()) break;
        if (!walked.empty() && walked != kDanger && ++hideFailures > 6) return "hiding on the way: " + walked;
        replanAt = 0;
        continue;
      }
      Idle(0.2);
    }
    return "the level ended on the way";
  }

  // --- Outcomes
  std::string GetCaught() {
    // A level whose doctor waits behind door55 gets him by that door.
    if (ActiveThreats().empty() && IsShown("Doors/door55")) {
      std::string error;
      const Vector3 door = PositionOf("Doors/door55", error);
      WalkTo(door, 1.0f, false);
      Press("HUD/DoorButtons/Opendoor55", 2);
      RunUntil(run_, [&] { Watch(); return !ActiveThreats().empty() || Ended(); }, 20);
    }
    for (int attempt = 0; attempt < 30 && !Shown(failed_, kFailedPanel); ++attempt) {
      std::vector<Threat> threats = ActiveThreats();
      if (threats.empty()) return "no enemy to be caught by";
      auto at = PlayerAt();
      if (!at) break;  // the catch took the controls
      auto nearest = std::min_element(threats.begin(), threats.end(), [&](const Threat& a, const Threat& b) {
        return Flat(a.position, *at) < Flat(b.position, *at);
      });
      WalkTo(nearest->position, nearest->catchRadius * 0.5f, false);
    }
    if (!RunUntil(run_, [&] { Watch(); return Shown(failed_, kFailedPanel); }, 30)) return "no level-failed panel after the catch";
    return {};
  }

  // Stays out of every round's way until the level ends.
  void KeepAway(double seconds) {
    const double until = run_.realTime() + seconds;
    while (run_.realTime() < until && !Ended()) {
      auto at = PlayerAt();
      if (!at) return;
      const Foresight sight(ActiveThreats(), kLookAhead, &paths_);
      // Staying put is safer than a walk: only a round that will come close moves the player.
      if (SafeHold(sight, *at, 0, 0.3f) >= 6) {
        Idle(0.5);
        continue;
      }
      std::optional<Vector3> best;
      double bestHold = 0;
      const std::vector<Doorway> shut = ShutDoors();
      for (const Vector3& h : Hideouts()) {
        if (Flat(h, *at) > 22) continue;
        std::optional<Walk> there = PlanWalk(*at, h, shut);
        if (!there || there->Length() > 28 || sight.PlanMargin({{*there, 0}}, 0, true, kMargin) < kMargin) continue;
        if (double hold = SafeHold(sight, h, there->Duration(2.8f)); hold > bestHold) {
          bestHold = hold;
          best = h;
        }
      }
      if (best) Reach(*best, 0.6f, 4.0);
      else Idle(0.5);
    }
  }

  std::string LetTimeRunOut() {
    KeepAway(400);
    run_.Move({0, 0});
    if (!RunUntil(run_, [&] { Watch(); return Ended(); }, 400)) return "the time did not run out";
    if (!Shown(offer_, kOfferPanel)) return Shown(failed_, kFailedPanel) ? "caught while waiting for the time to run out" : "no time's-up offer";
    RunUntil(run_, [] { return false; }, 1.5);  // the offer grows in
    if (std::string blocked = Press("HUD/WatchVideoPannel/Box/NoThanksBtn"); !blocked.empty()) return "declining the offer: " + blocked;
    if (!RunUntil(run_, [&] { return Shown(failed_, kFailedPanel); }, 10)) return "no level-failed panel after declining the offer";
    return {};
  }

  std::string Win() {
    std::string error;
    switch (level_) {
      case 1: {
        std::string code;
        if (std::string e = ReadTheDiary(code); !e.empty()) return "reading the diary: " + e;
        const Vector3 keypad = PositionOf(Level() + "Keypad", error);
        if (!error.empty()) return error;
        if (std::string e = Reach(keypad, 1.6f, 7); !e.empty()) return "walking to the keypad: " + e;
        if (std::string e = LookAt(Level() + "Keypad"); !e.empty()) return "looking at the keypad: " + e;
        if (std::string e = Press("PinButton"); !e.empty()) return "opening the keypad: " + e;
        for (char digit : code)
          if (std::string e = Press(std::string("lockUIPanel/Key") + digit); !e.empty()) return "typing the code: " + e;
        if (std::string e = Press("lockUIPanel/OK"); !e.empty()) return "confirming the code: " + e;
        break;
      }
      case 9: {
        const Vector3 exit = PositionOf(Level() + "Props/ExitTrigger", error);
        if (!error.empty()) return error;
        if (std::string e = StealAll(); !e.empty()) return e;
        if (std::string e = Reach(exit, 0.5f, 0); !e.empty()) return "walking to the exit: " + e;
        break;
      }
      case 2: case 3: case 4: case 7: case 8:
        if (std::string e = StealAll(); !e.empty()) return e;
        if (std::string e = ThrowAtTarget(); !e.empty()) return e;
        break;
      case 5: case 6: case 10:
        if (std::string e = StealAll(); !e.empty()) return e;
        if (std::string e = ShootTheDoctor(); !e.empty()) return e;
        break;
      default: return "the bot has no plan to win this level";
    }
    if (!RunUntil(run_, [&] { Watch(); return Ended(); }, 30)) return "no result panel after the winning move";
    if (!Shown(complete_, kCompletePanel)) return Shown(failed_, kFailedPanel) ? "caught before the level was won" : "the time ran out";
    return {};
  }

  // The keypad's code is on the diary's page, as the objective says: aims at the diary, opens the
  // page, reads the digits off it and closes it again.
  std::string ReadTheDiary(std::string& code) {
    LookupResult found = LookUpObject(Level() + "Items/Diaries");
    if (!found.object) return found.error;
    GameObject& diary = *found.object;
    const std::optional<Vector3> stand = StandInReachOf(diary);
    if (!stand) return "no place in reach of it";
    if (std::string e = Reach(*stand, 0.25f, 8); !e.empty()) return "walking to it: " + e;
    if (PilotResult r = pilot_.LookAt(diary.transform().position()); !r.ok) return "looking at it: " + r.error;
    if (std::string e = Press("HUD/PlayerCanvas/DariesButton"); !e.empty()) return "opening its page: " + e;
    if (!RunUntil(run_, [] { return IsShown("HUD/DialoguePannel/Box/Text"); }, 3)) return "its page did not open";
    const Text* page = LookUpObject("HUD/DialoguePannel/Box/Text").object->GetComponent<Text>();
    if (!page) return "its page has no text";
    for (char c : page->text)
      if (std::isdigit(static_cast<unsigned char>(c))) code += c;
    if (code.empty()) return "its page holds no code";
    // The page grows in under a jump scare that lasts a moment; then its close button answers.
    RunUntil(run_, [] { return false; }, 1.8);
    for (int attempt = 0; attempt < 5 && IsShown("HUD/DialoguePannel"); ++attempt) {
      ClickNamed(run_, "HUD/DialoguePannel/Box/Close");
      RunUntil(run_, [] { return !IsShown("HUD/DialoguePannel"); }, 1.0);
    }
    return IsShown("HUD/DialoguePannel") ? "its page did not close" : std::string();
  }

  std::string Steal(GrabThingsScript& item) {
    const std::string name = item.gameObject()->name();
    if (std::string e = Reach(item.transform().position(), 0.7f, 3.0); !e.empty()) return "walking to " + name + ": " + e;
    if (std::string e = Press("HUD/PlayerCanvas/GrabButton", 3); !e.empty()) return "stealing " + name + ": " + e;
    Idle(1.5);
    return {};
  }

  std::string StealAll() {
    for (int round = 0; round < 8; ++round) {
      auto at = PlayerAt();
      if (!at) return "the player went away";
      // Only what the grab button is offered for: a level's target may be among its items.
      GrabThingsScript* next = nullptr;
      for (GrabThingsScript* item : Object::FindObjectsOfType<GrabThingsScript>())
        if (!item->stolen() && item->gameObject()->CompareTag(interaction::kItemsToGrabTag) && (!next || Flat(item->transform().position(), *at) < Flat(next->transform().position(), *at)))
          next = item;
      if (!next) return {};
      if (std::string e = Steal(*next); !e.empty()) return e;
      if (Ended()) return {};
    }
    return {};
  }

  // A place on the navmesh from which the aim dot's ray reaches `target` unblocked: the one
  // nearest the player's way there.
  std::optional<Vector3> StandInReachOf(GameObject& target) {
    const Vector3 aim = target.transform().position();
    auto at = PlayerAt();
    if (!at) return std::nullopt;
    std::optional<Vector3> best;
    float bestLength = 1e9f;
    for (float r = 1.2f; r <= 2.61f; r += 0.35f)
      for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 0.3927f;
        auto p = NavMesh::SamplePosition({aim.x + r * std::cos(a), 0, aim.z + r * std::sin(a)}, 0.2f);
        if (!p) continue;
        // The walk ends a few tenths off the spot: the aim must reach from all round it.
        bool clear = true;
        for (Vector3 off : {Vector3{0, 0, 0}, Vector3{0.4f, 0, 0}, Vector3{-0.4f, 0, 0}, Vector3{0, 0, 0.4f}, Vector3{0, 0, -0.4f}}) {
          const Vector3 eye = *p + off + Vector3{0, 1.6f, 0};
          const Vector3 to = aim - eye;
          auto hit = glm::length(to) <= 3.0f ? Physics::Raycast(eye, to / glm::length(to), 3.1f) : std::nullopt;
          clear = clear && hit && hit->gameObject == &target;
        }
        if (!clear) continue;
        const NavMeshPath path = NavMesh::CalculatePath(*at, *p);
        if (path.status != NavMeshPathStatus::Complete || path.Length() >= bestLength) continue;
        bestLength = path.Length();
        best = *p;
      }
    return best;
  }

  std::string ThrowAtTarget() {
    std::vector<GameObject*> targets = GameObject::FindGameObjectsWithTag("Thorw");
    if (targets.empty()) return "no throw target tagged Thorw is shown";
    // The level's own target, where other levels' targets are shown too.
    GameObject* target = targets.front();
    for (GameObject* t : targets)
      if (t->Path().starts_with(Level())) target = t;
    const Vector3 at = target->transform().position();
    const std::optional<Vector3> stand = StandInReachOf(*target);
    if (!stand) return "no place in reach of the throw target " + target->name();
    if (std::string e = Reach(*stand, 0.25f, 6); !e.empty()) return "walking to the throw target " + target->name() + ": " + e;
    if (PilotResult r = pilot_.LookAt(at); !r.ok) return "aiming at " + target->name() + ": " + r.error;
    if (std::string e = Press("HUD/PlayerCanvas/ThrowAtButton", 2); !e.empty()) return "throwing at " + target->name() + ": " + e;
    return {};
  }

  // --- The injection gun
  static constexpr float kShotFrom = 8.4f, kShotTo = 9.6f;  // outside his chase, inside the gun's reach

  // Nothing but the doctor between the player's eyes at `eye` and him at `doctor`.
  static bool InSight(Vector3 eye, Vector3 doctor) {
    const Vector3 chest = doctor + Vector3{0, 1.2f, 0};
    const Vector3 to = chest - eye;
    const float length = glm::length(to);
    auto hit = Physics::Raycast(eye, to / length, length + 0.5f);
    if (!hit) return true;
    return hit->distance > length - 0.6f || hit->gameObject->GetComponentInParent<EnemyScript>() != nullptr;
  }

  // Turns onto the doctor as he walks and shoots once he is under the aim dot.
  bool AimAndShoot(GameObject* doctor) {
    for (int frame = 0; frame < 45 && !Ended(); ++frame) {
      const Vector3 chest = doctor->transform().position() + Vector3{0, 1.2f, 0};
      pilot_.LookToward(chest, 10.0f);
      run_.Frame();
      auto hit = Physics::Raycast(PlayerPilot::EyePosition(), PlayerPilot::ViewDirection(), kShotTo + 0.3f);
      if (hit && hit->gameObject->GetComponentInParent<EnemyScript>()) {
        ClickNamed(run_, "HUD/PlayerCanvas/InjectionShootButton");
        return RunUntil(run_, [&] { Watch(); return Ended(); }, 3);
      }
    }
    return false;
  }

  // Where to stand for a shot: the nearest place (in time) from which some moment of his round
  // comes into sight within the gun's reach and outside his chase distance.
  std::optional<Vector3> FiringSpot(const Foresight& sight, const Threat& doctor, Vector3 at) {
    const RoundAhead round(doctor, kLookAhead, &paths_);
    const std::vector<Doorway> shut = ShutDoors();
    std::optional<Vector3> best;
    double bestTime = 1e9;
    for (const Vector3& h : Hideouts()) {
      if (Flat(h, at) > 22) continue;
      std::optional<Walk> there = PlanWalk(at, h, shut);
      if (!there || there->Length() > 28 || Flat(there->End(), h) > 0.5f) continue;
      const double arrive = there->Duration(2.8f);
      if (arrive > bestTime || sight.PlanMargin({{*there, 0}}, 1.0, true, kMargin) < kMargin) continue;
      for (double t = arrive + 0.5; t < std::min(bestTime, kLookAhead); t += 0.5) {
        if (sight.Margin(h, t) < 0.3f) break;
        const Vector3 p = round.At(t);
        const float d = Flat(h, p);
        if (d >= kShotFrom && d <= kShotTo && InSight(h + Vector3{0, 1.6f, 0}, p)) {
          bestTime = t;
          best = h;
          break;
        }
      }
    }
    return best;
  }

  std::string ShootTheDoctor() {
    if (!RunUntil(run_, [] { return IsShown("HUD/PlayerCanvas/InjectionShootButton"); }, 5)) return "the injection gun was not handed over";
    const double until = run_.realTime() + 90;
    double replanAt = 0;
    while (run_.realTime() < until && !Ended()) {
      std::vector<Threat> threats = ActiveThreats();
      auto doctor = std::find_if(threats.begin(), threats.end(), [](const Threat& t) { return t.kind == "EnemyScript" && !t.knockedOut; });
      if (doctor == threats.end()) return "no doctor to shoot";
      auto at = PlayerAt();
      if (!at) return "the player went away";
      const float d = Flat(doctor->position, *at);
      if (d <= kShotTo && InSight(PlayerPilot::EyePosition(), doctor->position)) {
        if (AimAndShoot(doctor->object)) return {};
        continue;
      }
      if (doctor->state != 0) {
        // He runs at the player: face the way he will come from.
        pilot_.LookToward(doctor->position + Vector3{0, 1.2f, 0}, 10.0f);
        run_.Frame();
        continue;
      }
      if (run_.realTime() >= replanAt) {
        replanAt = run_.realTime() + 1.0;
        const Foresight sight(threats, kLookAhead, &paths_);
        if (auto spot = FiringSpot(sight, *doctor, *at); spot && Flat(*spot, *at) > 0.8f) {
          WalkTo(*spot, 0.5f, true);
          continue;
        }
      }
      // Wait facing him.
      pilot_.LookToward(doctor->position + Vector3{0, 1.2f, 0}, 4.0f);
      Watch();
      run_.Frame();
    }
    return Ended() ? std::string() : "the doctor was never in range";
  }

  int stolen() const { return stolen_; }
  float closest() const { return closest_; }

 private:
  GameRun& run_;
  PlayerPilot pilot_;
  int level_;
  int stolen_ = 0;
  float closest_ = 0;
  std::vector<Vector3> hideouts_;
  std::vector<Threat> seen_;  // the catchers as Watch() last saw them
  PathMemo paths_;
  mutable Ref<GameObject> complete_, failed_, offer_;
};

}  // namespace

// These words are also what ParseOutcome accepts, so changing one changes the command line. The
// "?" is for a value outside the enum.
const char* OutcomeName(AutoplayOutcome outcome) {
  switch (outcome) {
    case AutoplayOutcome::Win: return "win";
    case AutoplayOutcome::Caught: return "caught";
    case AutoplayOutcome::Timeout: return "timeout";
  }
  return "?";
}

// Compares with OutcomeName exactly, upper and lower case included. On a mismatch `outcome` is
// left as it was, so the caller must test the result before reading it.
bool ParseOutcome(const std::string& name, AutoplayOutcome& outcome) {
  for (AutoplayOutcome o : {AutoplayOutcome::Win, AutoplayOutcome::Caught, AutoplayOutcome::Timeout})
    if (name == OutcomeName(o)) {
      outcome = o;
      return true;
    }
  return false;
}

AutoplayReport Autoplay(int level, AutoplayOutcome outcome) {
  AutoplayReport report;
  report.level = level;
  report.wanted = outcome;
  TemporaryDirectory data;
  auto started = GameRun::Start(LevelRunSetup(level), data.path());
  if (!started) {
    report.step = started.error();
    return report;
  }
  GameRun& run = **started;
  Bot bot(run, level);
  std::string failed = OpenLevel(run, level);
  if (failed.empty()) failed = ConfirmObjective(run);
  const double begun = run.gameTime();
  if (failed.empty()) {
    switch (outcome) {
      case AutoplayOutcome::Win: failed = bot.Win(); break;
      case AutoplayOutcome::Caught: failed = bot.GetCaught(); break;
      case AutoplayOutcome::Timeout: failed = bot.LetTimeRunOut(); break;
    }
  }
  report.reached = failed.empty();
  report.step = failed;
  report.gameSeconds = run.gameTime() - begun;
  report.stolen = bot.stolen();
  report.closestEnemy = bot.closest();
  report.hash = HashGameState();
  report.recording = run.recording();
  return report;
}

std::string ReportLine(const AutoplayReport& r) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "level %2d  %-7s  %-8s  %6.1f s  stolen %d  closest enemy %5.1f m", r.level,
                OutcomeName(r.wanted), r.reached ? "reached" : "FAILED", r.gameSeconds, r.stolen, r.closestEnemy);
  std::string line = buffer;
  // Added outside the fixed buffer, because the reason has no length limit and would be cut off
  // there.
  if (!r.reached) line += "  gave up: " + r.step;
  return line;
}

int AutoplayCommand(int level, const std::string& outcomeName, bool all, const std::string& recordFile) {
  AutoplayOutcome outcome;
  if (!ParseOutcome(outcomeName, outcome)) {
    std::fprintf(stderr, "tiptoe autoplay: --outcome expects win, caught or timeout, not '%s'\n", outcomeName.c_str());
    return 2;
  }
  if (!all) {
    if (level < 1 || level > kLevelCount) {
      std::fprintf(stderr, "tiptoe autoplay: --level expects 1 to %d (or --all)\n", kLevelCount);
      return 2;
    }
    AutoplayReport report = Autoplay(level, outcome);
    std::printf("%s  state %s\n", ReportLine(report).c_str(), HashText(report.hash).c_str());
    if (!recordFile.empty()) {
      if (Status saved = SaveRecording(report.recording, recordFile); !saved)
        std::fprintf(stderr, "tiptoe autoplay: %s\n", saved.error().c_str());
    }
    return report.reached ? 0 : 1;
  }
  int failures = 0;
  std::printf("level  outcome  result    game time  stolen    closest enemy\n");
  for (int l = 1; l <= kLevelCount; ++l)
    for (AutoplayOutcome o : {AutoplayOutcome::Win, AutoplayOutcome::Caught, AutoplayOutcome::Timeout}) {
      AutoplayReport report = Autoplay(l, o);
      failures += report.reached ? 0 : 1;
      std::printf("%s\n", ReportLine(report).c_str());
      std::fflush(stdout);
    }
  std::printf("%d of %d runs reached their result\n", kLevelCount * 3 - failures, kLevelCount * 3);
  return failures == 0 ? 0 : 1;
}

}  // namespace tiptoe
