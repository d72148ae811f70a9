/*
 * Plays a level to a chosen ending through the same buttons and movement a player uses, and
 * reports how it went. Autoplay starts a GameRun in a temporary directory, opens the level and
 * hands it to a Bot, whose Win, GetCaught and LetTimeRunOut are plans made of walks, looks and
 * button presses. A step returns an empty string on success and otherwise a line saying what
 * stopped it, which ends up in the report. Walks and waits advance the game's frames, and many of
 * them call Watch to gather the statistics. AutoplayCommand wraps this for the command line.
 */
#include "testing/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "platform/input/first_person_controller.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "player/grab_things_script.h"
#include "player/open_respective_door.h"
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

// Keeps references to the run, so the GameRun must outlive it. The statistics only grow more exact
// while Watch is being called; they are read once the plan is over.
class Bot {
 public:
  Bot(GameRun& run, int level) : run_(run), pilot_(run), level_(level) {}

  // Every frame of the bot's own: notes the closest enemy and the items stolen.
  void Watch() {
    FirstPersonController* fpc = PlayerPilot::Controller();
    if (!fpc) return;
    for (const Threat& t : ActiveThreats()) {
      const float d = Flat(t.position, fpc->transform().position());
      // Zero stands for "no enemy seen yet"; without that case the minimum would stay at zero for
      // good.
      closest_ = closest_ == 0 ? d : std::min(closest_, d);
    }
    int stolen = 0;
    for (GrabThingsScript* item : Object::FindObjectsOfType<GrabThingsScript>(true)) stolen += item->stolen() ? 1 : 0;
    // Keeps the highest count seen, so items that vanish later, for instance with their level, do
    // not lower it.
    stolen_ = std::max(stolen_, stolen);
  }

  // The time's-up offer counts as an ending too, since the level's time is over by then even
  // though no result panel is up.
  bool Ended() const { return IsShown(kCompletePanel) || IsShown(kFailedPanel) || IsShown(kOfferPanel); }

  // A closed door whose open button is offered to the player now.
  static OpenRespectiveDoor* OfferedDoor() {
    for (OpenRespectiveDoor* door : Object::FindObjectsOfType<OpenRespectiveDoor>())
      if (door->enabled() && door->DoorOpenButton && door->DoorOpenButton->activeInHierarchy()) return door;
    return nullptr;
  }

  // Walks there, opening a closed door where one stops it; with `careful`, waits while an enemy
  // is near the way. Doors it only passes stay shut: an open door can swing into the corridor.
  std::string WalkTo(Vector3 target, float near, bool careful) {
    int doorsOpened = 0;
    // Each leg is one walk by the pilot, begun again after a door or an enemy cut it short. The
    // cap keeps a bot that is interrupted over and over from looping without end.
    for (int leg = 0; leg < 40; ++leg) {
      OpenRespectiveDoor* door = nullptr;
      bool danger = false;
      // A start far outside any level makes the first callback count as movement, which starts the
      // standstill clock afresh.
      Vector3 lastAt{1e9f, 0, 0};
      double lastMoved = run_.realTime();
      PilotResult r = pilot_.WalkTo(target, near, 90, [&] {
        Watch();
        if (Ended()) return true;
        if (FirstPersonController* fpc = PlayerPilot::Controller()) {
          const Vector3 at = fpc->transform().position();
          // Only a real step resets the clock; a player pushing and jittering against a door stays
          // within the 0.25 and is seen as held up.
          if (Flat(at, lastAt) > 0.25f) {
            lastAt = at;
            lastMoved = run_.realTime();
          }
        }
        // Held up for a second next to a closed door: that door is in the way.
        if (run_.realTime() - lastMoved > 1.0) door = OfferedDoor();
        if (door) return true;
        danger = careful && EnemyNear();
        return danger;
      });
      if (r.ok) return {};
      if (Ended()) return "the level ended on the way";
      // The walk may have failed on its own before the second was up. A door on offer now is then
      // still tried before giving up, and also before dealing with an enemy.
      if (!door) door = OfferedDoor();
      if (door) {
        // Buttons of neighbouring doors can lie on one another: the one on top is pressed, and
        // the other door offers its button again next time round.
        if (std::string blocked = ClickObject(run_, *door->DoorOpenButton); !blocked.empty()) {
          for (const char* name : kDoorButtons)
            if (IsShown(name) && ClickNamed(run_, name).empty()) break;
        }
        // Twelve stops at doors are allowed for one walk; the thirteenth gives up, which ends the
        // case of a door that is pressed again and again.
        if (++doorsOpened > 12) return "a door on the way does not open";
        Idle(1.6);  // the door swings
        continue;
      }
      if (danger) {
        // Out of the way until the enemy has gone by, then on.
        if (auto spot = SafeSpot()) pilot_.WalkTo(*spot, 0.6f, 30, [&] { Watch(); return Ended(); });
        // This can call WalkTo again, but with `careful` false. Danger then stays false in the
        // inner walk, so the two functions do not nest any deeper.
        WaitForClearWay(target);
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

  // An enemy that would start a chase if the player went on.
  bool EnemyNear() {
    FirstPersonController* fpc = PlayerPilot::Controller();
    if (!fpc) return false;
    // Only an enemy in state 0, still on its round, counts; one already chasing is not something
    // to wait for. The extra metre stops the player before the radius itself: with a chaseRadius
    // of 5 the answer is yes below 6.
    for (const Threat& t : ActiveThreats())
      if (!t.knockedOut && t.state == 0 && Flat(t.position, fpc->transform().position()) < t.chaseRadius + 1.0f) return true;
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

  // --- Outcomes
  std::string GetCaught() {
    // A level whose doctor waits behind door55 gets him by that door.
    if (ActiveThreats().empty() && IsShown("Doors/door55")) {
      std::string error;
      const Vector3 door = PositionOf("Doors/door55", error);
      // The results of the walk and the press are not looked at. What counts is whether an enemy
      // turns up in the wait that follows, and the loop below reports it if none did.
      WalkTo(door, 1.0f, false);
      Press("HUD/DoorButtons/Opendoor55", 2);
      RunUntil(run_, [&] { Watch(); return !ActiveThreats().empty() || Ended(); }, 20);
    }
    // The enemy moves while the player walks, so each attempt reads the positions anew and heads
    // for whichever is nearest then.
    for (int attempt = 0; attempt < 30 && !IsShown(kFailedPanel); ++attempt) {
      std::vector<Threat> threats = ActiveThreats();
      if (threats.empty()) return "no enemy to be caught by";
      FirstPersonController* fpc = PlayerPilot::Controller();
      if (!fpc) break;  // the catch took the controls
      const Vector3 at = fpc->transform().position();
      auto nearest = std::min_element(threats.begin(), threats.end(), [&](const Threat& a, const Threat& b) {
        return Flat(a.position, at) < Flat(b.position, at);
      });
      // Half the catch radius puts the player well inside it, with room for the enemy to move on a
      // little. Not careful, or the bot would turn away from the very enemy it wants.
      WalkTo(nearest->position, nearest->catchRadius * 0.5f, false);
    }
    if (!RunUntil(run_, [&] { Watch(); return IsShown(kFailedPanel); }, 30)) return "no level-failed panel after the catch";
    return {};
  }

  std::string LetTimeRunOut() {
    // Out of every enemy's way, then nothing more.
    if (auto spot = SafeSpot()) WalkTo(*spot, 0.6f, false);
    run_.Move({0, 0});
    if (!RunUntil(run_, [&] { Watch(); return Ended(); }, 400)) return "the time did not run out";
    // The wait ends on any of the three panels, so this sorts out which: only the offer means that
    // the time ran out.
    if (!IsShown(kOfferPanel)) return IsShown(kFailedPanel) ? "caught while waiting for the time to run out" : "no time's-up offer";
    // A predicate that is always false makes this a plain wait. Idle would return at once here,
    // because the offer on screen already counts as an ended level.
    RunUntil(run_, [] { return false; }, 1.5);  // the offer grows in
    if (std::string blocked = Press("HUD/WatchVideoPannel/Box/NoThanksBtn"); !blocked.empty()) return "declining the offer: " + blocked;
    if (!RunUntil(run_, [&] { return IsShown(kFailedPanel); }, 10)) return "no level-failed panel after declining the offer";
    return {};
  }

  std::string Win() {
    std::string error;
    // Four kinds of plan: type a code, steal and leave, steal and throw, steal and shoot. Each
    // case only makes the winning move; the shared check after the switch decides whether the
    // level was really won.
    switch (level_) {
      case 1: {
        const Vector3 keypad = PositionOf(Level() + "Keypad", error);
        if (!error.empty()) return error;
        WaitForClearWay(keypad);
        if (std::string e = WalkTo(keypad, 1.6f, true); !e.empty()) return "walking to the keypad: " + e;
        if (std::string e = LookAt(Level() + "Keypad"); !e.empty()) return "looking at the keypad: " + e;
        if (std::string e = Press("PinButton"); !e.empty()) return "opening the keypad: " + e;
        // One button per digit, named by prefix and digit: '5' presses "lockUIPanel/Key5".
        for (char digit : std::string("53249"))
          if (std::string e = Press(std::string("lockUIPanel/Key") + digit); !e.empty()) return "typing the code: " + e;
        if (std::string e = Press("lockUIPanel/OK"); !e.empty()) return "confirming the code: " + e;
        break;
      }
      case 9: {
        const Vector3 exit = PositionOf(Level() + "Props/ExitTrigger", error);
        if (!error.empty()) return error;
        if (std::string e = StealAll(); !e.empty()) return e;
        WaitForClearWay(exit);
        if (std::string e = WalkTo(exit, 0.5f, true); !e.empty()) return "walking to the exit: " + e;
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
    if (!IsShown(kCompletePanel)) return IsShown(kFailedPanel) ? "caught before the level was won" : "the time ran out";
    return {};
  }

  // --- Keeping away
  // Distance from `p` to the nearest place an enemy is or walks (its round), less its chase radius:
  // above 0, standing at `p` starts no chase.
  static float Safety(Vector3 p, const std::vector<Threat>& threats) {
    // Stays this large when there is no active threat, so every point then counts as safe.
    float safety = 1e9f;
    for (const Threat& t : threats) {
      if (t.knockedOut) continue;
      float d = Flat(p, t.position);
      // Goes through the segments of the round. With three or more points the last also joins back
      // to the first: four points give four segments, two give one, and fewer give none.
      for (std::size_t i = 0; i + 1 < t.route.size() + (t.route.size() > 2 ? 1 : 0); ++i) {
        const Vector3 a = t.route[i], b = t.route[(i + 1) % t.route.size()];
        const Vector2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
        // `len` is the squared length, and `u` is how far along the segment the closest point
        // lies. For a = (0, 0), b = (4, 0) and p = (1, 3), len is 16, u is 4 / 16 = 0.25 and the
        // distance is 3; a chase radius of 2 leaves a safety of 1. A segment of almost no length
        // uses its start, which avoids dividing by zero.
        const float len = glm::dot(ab, ab);
        const float u = len > 1e-6f ? std::clamp(glm::dot(ap, ab) / len, 0.0f, 1.0f) : 0.0f;
        d = std::min(d, glm::length(ap - u * ab));
      }
      safety = std::min(safety, d - t.chaseRadius);
    }
    return safety;
  }

  // The navmesh point nearest the player that no enemy's round comes near.
  std::optional<Vector3> SafeSpot() {
    FirstPersonController* fpc = PlayerPilot::Controller();
    if (!fpc) return std::nullopt;
    const Vector3 at = fpc->transform().position();
    const std::vector<Threat> threats = ActiveThreats();
    std::optional<Vector3> best;
    float bestScore = -1e9f;
    // Tries a square grid around the player, 33 by 33 points 1.5 apart, each snapped to the
    // navmesh or dropped.
    for (float dz = -24; dz <= 24; dz += 1.5f)
      for (float dx = -24; dx <= 24; dx += 1.5f) {
        auto p = NavMesh::SamplePosition({at.x + dx, at.y, at.z + dz}, 0.5f);
        if (!p) continue;
        // Safety above 6 earns nothing more, and each metre away costs 0.05. A spot with safety 9
        // at 20 m scores 6 - 1 = 5 and loses to one with safety 5.5 at 4 m, which scores 5.3.
        const float score = std::min(Safety(*p, threats), 6.0f) - 0.05f * Flat(*p, at);
        if (score > bestScore) {
          // Paths are worked out only for points that would beat the best so far. One that cannot
          // be reached, or only by a detour over 35, is dropped without raising bestScore, so
          // weaker points still get their chance.
          NavMeshPath path = NavMesh::CalculatePath(at, *p);
          if (path.status != NavMeshPathStatus::Complete || path.Length() > 35) continue;
          bestScore = score;
          best = *p;
        }
      }
    // The best reachable point, whose safety can still be below 0 when enemies cover the whole
    // area; empty when no point qualified.
    return best;
  }

  // Before setting out for `target`: waits until no patrolling enemy is near the way, going to a
  // safe spot while one is near the player.
  void WaitForClearWay(Vector3 target) {
    // Gives up waiting after a minute and lets the caller set out regardless, so an enemy that
    // stays near the way cannot stall the run.
    const double until = run_.realTime() + 60;
    while (run_.realTime() < until && !Ended()) {
      FirstPersonController* fpc = PlayerPilot::Controller();
      if (!fpc) return;
      const Vector3 at = fpc->transform().position();
      bool blocked = false;
      for (const Threat& t : ActiveThreats()) {
        if (t.knockedOut || t.state != 0) continue;
        // Only the target and the midpoint of the straight line to it are tested, not the real
        // path. With a chaseRadius of 5, an enemy closer than 7.5 to either one blocks the way.
        const float margin = t.chaseRadius + 2.5f;
        if (Flat(t.position, target) < margin || Flat(t.position, (at + target) * 0.5f) < margin) blocked = true;
      }
      if (!blocked) return;
      if (EnemyNear()) {
        // When the player already stands at the safe spot there is nothing to walk, so control
        // falls through to Idle and time passes.
        if (auto spot = SafeSpot(); spot && Flat(*spot, at) > 1.0f) {
          WalkTo(*spot, 0.6f, false);
          continue;
        }
      }
      Idle(0.25);
    }
  }

  std::string Steal(GrabThingsScript& item) {
    const std::string name = item.gameObject()->name();
    const Vector3 at = item.transform().position();
    WaitForClearWay(at);
    if (std::string e = WalkTo(at, 0.7f, true); !e.empty()) return "walking to " + name + ": " + e;
    if (std::string e = Press("HUD/PlayerCanvas/GrabButton", 3); !e.empty()) return "stealing " + name + ": " + e;
    // Gives the theft time to register before StealAll looks at stolen() again; an item still
    // unmarked would be picked a second time.
    Idle(1.5);
    return {};
  }

  std::string StealAll() {
    for (int round = 0; round < 8; ++round) {
      FirstPersonController* fpc = PlayerPilot::Controller();
      if (!fpc) return "the player went away";
      // Chosen afresh each round, because the nearest item changes as the player moves. Finding
      // none left is the successful end.
      GrabThingsScript* next = nullptr;
      for (GrabThingsScript* item : Object::FindObjectsOfType<GrabThingsScript>())
        if (!item->stolen() && (!next || Flat(item->transform().position(), fpc->transform().position()) <
                                             Flat(next->transform().position(), fpc->transform().position())))
          next = item;
      if (!next) return {};
      if (std::string e = Steal(*next); !e.empty()) return e;
      if (Ended()) return {};
    }
    return {};
  }

  std::string ThrowAtTarget() {
    std::vector<GameObject*> targets = GameObject::FindGameObjectsWithTag("Thorw");
    if (targets.empty()) return "no throw target tagged Thorw is shown";
    // The level's own target, where other levels' targets are shown too.
    GameObject* target = targets.front();
    // A target under this level's own path replaces the first one found; if none matches, the
    // first stays.
    for (GameObject* t : targets)
      if (t->Path().starts_with(Level())) target = t;
    const Vector3 at = target->transform().position();
    WaitForClearWay(at);
    if (std::string e = WalkTo(at, 2.5f, true); !e.empty()) return "walking to the throw target " + target->name() + ": " + e;
    if (PilotResult r = pilot_.LookAt(at); !r.ok) return "aiming at " + target->name() + ": " + r.error;
    if (std::string e = Press("HUD/PlayerCanvas/ThrowAtButton", 2); !e.empty()) return "throwing at " + target->name() + ": " + e;
    return {};
  }

  std::string ShootTheDoctor() {
    // The shoot button serves as the sign that the player has the gun, so the hunt starts only
    // once it shows.
    if (!RunUntil(run_, [] { return IsShown("HUD/PlayerCanvas/InjectionShootButton"); }, 5)) return "the injection gun was not handed over";
    const double until = run_.realTime() + 60;
    while (run_.realTime() < until && !Ended()) {
      std::vector<Threat> threats = ActiveThreats();
      // The iterator points into `threats`, the copy made in this pass, and must not be kept
      // beyond it.
      auto doctor = std::find_if(threats.begin(), threats.end(), [](const Threat& t) { return t.kind == "EnemyScript" && !t.knockedOut; });
      if (doctor == threats.end()) return "no doctor to shoot";
      FirstPersonController* fpc = PlayerPilot::Controller();
      if (!fpc) return "the player went away";
      const float d = Flat(doctor->position, fpc->transform().position());
      // Shooting is allowed below 8.5 while the approach aims for 7.5. The gap lets the doctor
      // move about a metre after the walk without forcing another one.
      if (d < 8.5f) {
        // Aims a metre above the doctor's position, at the body rather than the floor.
        pilot_.LookAt(doctor->position + Vector3{0, 1.0f, 0}, 30);
        if (std::string e = ClickNamed(run_, "HUD/PlayerCanvas/InjectionShootButton"); !e.empty()) return "shooting: " + e;
        // If no ending shows within this wait the shot is taken as a miss, and the next pass finds
        // the doctor and aims again.
        if (RunUntil(run_, [&] { Watch(); return Ended(); }, 3)) return {};
        continue;
      }
      WalkTo(doctor->position, 7.5f, false);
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
  // Declared before the run so that it is destroyed after it: the game still has its data
  // directory while it shuts down.
  TemporaryDirectory data;
  auto started = GameRun::Start(LevelRunSetup(level), data.path());
  if (auto* error = std::get_if<std::string>(&started)) {
    report.step = *error;
    return report;
  }
  GameRun& run = *std::get<std::unique_ptr<GameRun>>(started);
  Bot bot(run, level);
  std::string failed = OpenLevel(run, level);
  if (failed.empty()) failed = ConfirmObjective(run);
  // Taken after the level is open and its objective confirmed, so gameSeconds covers the bot's
  // play and not the menus.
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
  // Read while the run is still alive, and for failed plans too, so a failure can be compared and
  // replayed.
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

// Returns 0 when the wanted ending was reached, 1 when it was not and 2 for bad arguments. With
// `all`, each level is played once per outcome, and `level` and `recordFile` are not used;
// `outcomeName` must still be valid.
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
      std::string error;
      if (!SaveRecording(report.recording, recordFile, &error)) std::fprintf(stderr, "tiptoe autoplay: %s\n", error.c_str());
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
      // Shows each result as soon as its run ends, even when the output goes to a file or a pipe
      // and would be held back.
      std::fflush(stdout);
    }
  std::printf("%d of %d runs reached their result\n", kLevelCount * 3 - failures, kLevelCount * 3);
  return failures == 0 ? 0 : 1;
}

}  // namespace tiptoe
