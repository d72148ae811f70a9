/*
 * Builds the GamePlay and LevelSelection scenes and checks that they hold what the levels rely on.
 * Each scene is flattened into a list of objects, which Checker searches by component, tag, name
 * or ancestry. Problems are gathered in one report, so a single run can show many of them. It
 * stops early only when a scene cannot be built or there is not exactly one GamePlayHandler,
 * because the remaining checks depend on these.
 */
#include "core/level_content_check.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/deer_movements.h"
#include "ai/enemy_script.h"
#include "level/complete.h"
#include "level/gameplay_handler.h"
#include "menus/level_selection_handler.h"
#include "platform/animation/legacy_animation.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/particle_system.h"
#include "platform/scenefile/scene_file.h"
#include "player/change_player_dot.h"
#include "player/open_respective_door.h"
#include "player/pin_code_check.h"
#include "ui/objective_handler.h"

namespace tiptoe {
namespace {

// Run compares this number with the named layer, so the two have to change together.
constexpr int kInteractableLayer = 11;

// Every object of the built scene, inactive ones included, parents first.
std::vector<GameObject*> Everything(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> out;
  // A std::function lets the lambda call itself. Adding an object before its children puts parents
  // first: a root R with children A and B, where A has a child A1, gives R, A, A1, B.
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    out.push_back(o);
    for (int i = 0; i < o->transform().childCount(); ++i) walk(o->transform().GetChild(i)->gameObject());
  };
  for (GameObject* root : roots) walk(root);
  return out;
}

// Asks each object for its own components only, since the list already contains the descendants.
// An object with two components of type T contributes both.
template <class T>
std::vector<T*> All(const std::vector<GameObject*>& objects) {
  std::vector<T*> out;
  for (GameObject* o : objects)
    for (T* c : o->GetComponents<T>()) out.push_back(c);
  return out;
}

// The walk starts at the object itself, so an object counts as below itself. Callers rule out a
// null ancestor first.
bool Below(const GameObject* o, const GameObject* ancestor) {
  for (const Transform* t = &o->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// Holds the flattened scenes and the report for one Run. level_ stays null until Run has found the
// single controller, and the list and level checks read it without testing, so they may only run
// after that.
class Checker {
 public:
  Checker(std::vector<GameObject*> gameplay, std::vector<GameObject*> selection)
      : objects_(std::move(gameplay)), selection_(std::move(selection)) {}

  ValidationReport Run() {
    if (Layers::NameToLayer("Interactable") != kInteractableLayer)
      Fail("GamePlay", "layer 11 is not named \"Interactable\"");
    const auto controllers = All<GamePlayHandler>(objects_);
    // None or several controllers end the run here, as there would be no one set of levels to
    // check. A layer problem found above is still reported.
    if (controllers.size() != 1) {
      Fail("GamePlay", "expected one GamePlayHandler, found " + std::to_string(controllers.size()));
      return report_;
    }
    level_ = controllers.front();
    Lists();
    if (All<EnemyScript>(objects_).empty()) Fail("GamePlay", "no EnemyScript: the end cameras read its Check");
    // Levels count from 1 and list entries from 0. The double bound keeps a short list in range
    // and leaves surplus entries unexamined; Lists reports either wrong length.
    for (int n = 1; n <= static_cast<int>(level_->GameLevel.size()) && n <= kLevelCount; ++n) {
      Level(n, level_->GameLevel[static_cast<std::size_t>(n - 1)]);
      ++report_.checked;
    }
    return report_;
  }

 private:
  void Fail(const std::string& where, const std::string& what) { report_.AddProblem(where + ": " + what); }
  void FailLevel(int n, const std::string& what) { Fail("GamePlay", "level " + std::to_string(n) + ": " + what); }

  void Count(const std::string& where, const std::string& list, std::size_t size) {
    if (size != static_cast<std::size_t>(kLevelCount))
      Fail(where, list + " holds " + std::to_string(size) + " entries, expected one per level (" + std::to_string(kLevelCount) + ")");
  }

  void Lists() {
    Count("GamePlay", "GameLevel", level_->GameLevel.size());
    Count("GamePlay", "CutCams", level_->CutCams.size());
    Count("GamePlay", "EndCams", level_->EndCams.size());
    // Cameras are reported by list index, objectives further down by level number: entry 3 here
    // and level 4 there belong to the same level.
    for (std::size_t i = 0; i < level_->CutCams.size(); ++i)
      if (!level_->CutCams[i]) Fail("GamePlay", "CutCams entry " + std::to_string(i) + " is empty");
    for (std::size_t i = 0; i < level_->EndCams.size(); ++i)
      if (!level_->EndCams[i]) Fail("GamePlay", "EndCams entry " + std::to_string(i) + " is empty");
    const auto objectives = All<ObjectiveHandler>(objects_);
    if (objectives.empty()) Fail("GamePlay", "no ObjectiveHandler with the objective texts");
    for (const ObjectiveHandler* o : objectives) {
      Count("GamePlay", "ObjectiveDescriptions", o->ObjectiveDescriptions.size());
      for (std::size_t i = 0; i < o->ObjectiveDescriptions.size(); ++i)
        if (o->ObjectiveDescriptions[i].empty()) Fail("GamePlay", "objective of level " + std::to_string(i + 1) + " is empty");
    }
    const auto selections = All<LevelSelectionHandler>(selection_);
    if (selections.empty()) Fail("LevelSelection", "no LevelSelectionHandler with the level buttons");
    for (const LevelSelectionHandler* s : selections) Count("LevelSelection", "LevelObjs", s->LevelObjs.size());
    if (!level_->Player || level_->Player->tag() != "Player") Fail("GamePlay", "the controller's Player is missing or not tagged \"Player\"");
  }

  // The level's Interactables: moved onto the aim dot's layer at level start.
  static bool HasTarget(const LevelSetting& s, std::string_view tag) {
    // Empty entries are skipped without a report; one match is enough.
    for (const auto& o : s.Interactables)
      if (o && o->tag() == tag) return true;
    return false;
  }
  // Gives null both for an index past the end and for an empty slot, so callers need one test for
  // the two.
  static const GameObject* Item(const LevelSetting& s, std::size_t i) { return i < s.itemsToGet.size() ? s.itemsToGet[i].Get() : nullptr; }

  // Checks what each level needs first, then what this level number needs on top. A failed check
  // does not end the method, so one level can add several problems.
  void Level(int n, const LevelSetting& s) {
    // A time of 90 passes; 59 is too short, and 90.5 fails because its floor is 90. NaN is
    // reported as well, since it differs from its own floor.
    if (s.LevelTime < 60 || std::floor(s.LevelTime) != s.LevelTime)
      FailLevel(n, "LevelTime " + std::to_string(s.LevelTime) + " is not a whole number of seconds of at least 60");
    if (!s.PlayerPos) FailLevel(n, "no PlayerPos");
    if (s.itemsToGet.empty()) FailLevel(n, "no items to steal");
    for (std::size_t i = 0; i < s.itemsToGet.size(); ++i)
      if (!s.itemsToGet[i]) FailLevel(n, "item " + std::to_string(i) + " is empty");
    const bool throwLevel = n == 2 || n == 3 || n == 4 || n == 7 || n == 8;
    // The tag is compared letter for letter, so scenes have to spell it "Thorw".
    if (throwLevel && !HasTarget(s, "Thorw")) FailLevel(n, "no throw target tagged \"Thorw\" among its Interactables");
    switch (n) {
      case 1: Keypad(s); break;
      case 2: {
        const GameObject* item2 = Item(s, 2);
        // Items count from 0, so item 2 is the third. The else keeps its children from being read
        // when it is missing.
        if (!Item(s, 1) || !item2) FailLevel(n, "needs at least three items (the throw tests item 1 and item 2)");
        else if (item2->transform().childCount() < 2) FailLevel(n, "item 2 needs two children (the throw switches off child 1)");
        bool door55 = false;
        // Searches the whole scene, not just this level's objects. The name must be on the object
        // that carries the door component.
        for (const OpenRespectiveDoor* d : All<OpenRespectiveDoor>(objects_)) door55 = door55 || d->gameObject()->name() == "door55";
        if (!door55) FailLevel(n, "no door volume named \"door55\" to send in the doctor");
        break;
      }
      case 3:
        // An empty DoctorMovements gives the same message, because Underneath returns false for a
        // null root.
        if (!Underneath<deerMOvements>(s.DoctorMovements.Get())) FailLevel(n, "no deer walking its round among the level's props");
        break;
      case 4:
        if (!s.ThrownObjects) FailLevel(n, "no ThrownObjects for the throw to show");
        break;
      case 5: case 6: case 10: Waypoints(n, s); break;
      case 7: {
        bool fire = false;
        // One dot with a particle system on its Fire object is enough, wherever it is in the
        // scene.
        for (const ChangePlayerDot* dot : All<ChangePlayerDot>(objects_))
          fire = fire || (dot->Fire && dot->Fire->GetComponent<ParticleSystem>());
        if (!fire) FailLevel(n, "the aim dot's Fire has no particle system");
        break;
      }
      case 8: {
        const GameObject* item1 = Item(s, 1);
        if (!item1 || !item1->GetComponent<LegacyAnimation>()) FailLevel(n, "item 1 needs a legacy animation to play");
        break;
      }
      case 9: {
        bool exit = false;
        for (const Complete* c : All<Complete>(objects_)) {
          const Collider* collider = c->gameObject()->GetComponent<Collider>();
          // A Complete object with a solid collider, or with none, does not count as an exit.
          exit = exit || (collider && collider->isTrigger);
        }
        if (!exit) FailLevel(n, "no Complete trigger volume at the exit");
        break;
      }
      default: break;
    }
  }

  template <class T>
  bool Underneath(const GameObject* root) const {
    // A component on the root itself is accepted too, as Below counts an object as below itself.
    if (!root) return false;
    for (GameObject* o : objects_)
      if (o->GetComponent<T>() && Below(o, root)) return true;
    return false;
  }

  // Level 1 needs a lock, a diary and a working keypad, and each is reported separately. Lock and
  // diary must be among the level's Interactables, while the PinCodeCheck may be anywhere in the
  // scene but needs both Door and Code set on the same component.
  void Keypad(const LevelSetting& s) {
    if (!HasTarget(s, "pinLock")) FailLevel(1, "no keypad lock tagged \"pinLock\" among its Interactables");
    bool diary = false;
    for (const auto& o : s.Interactables) diary = diary || (o && o->name() == "Diaries");
    if (!diary) FailLevel(1, "no diary named \"Diaries\" among its Interactables");
    bool keypad = false;
    for (const PinCodeCheck* p : All<PinCodeCheck>(objects_)) keypad = keypad || (p->Door && p->Code);
    if (!keypad) FailLevel(1, "no PinCodeCheck with its display and door");
  }

  // The chasing enemy takes every active object tagged "EnemyMovement" as its route on its first
  // frame: the level must switch some on.
  void Waypoints(int n, const LevelSetting& s) {
    // Inactive waypoints count as well, which fits props that are switched on only when the level
    // starts. An empty DoctorMovements leaves the count at 0 and is reported the same way.
    int count = 0;
    for (GameObject* o : objects_)
      if (o->tag() == "EnemyMovement" && s.DoctorMovements && Below(o, s.DoctorMovements.Get())) ++count;
    if (count == 0) FailLevel(n, "no waypoints tagged \"EnemyMovement\" among the props it switches on (DoctorMovements)");
  }

  // Borrowed pointers: CheckLevelContent destroys the objects after Run, so a Checker must not be
  // used beyond that.
  std::vector<GameObject*> objects_, selection_;
  GamePlayHandler* level_ = nullptr;
  ValidationReport report_;
};

// On failure it adds a problem and returns an empty list, so callers should test the report and
// not the list.
std::vector<GameObject*> Build(const std::filesystem::path& contentDir, const char* scene, ValidationReport& report) {
  // No post-build step is added, so unlike a load in the game this one bakes no navmesh.
  SceneFileOptions options;
  options.contentRoot = contentDir;
  LogCapture quiet;  // a broken scene is reported by the file check; here it only stops this one
  Result<std::vector<GameObject*>> result = LoadSceneFile(contentDir / "scenes" / (std::string(scene) + ".json"), options);
  if (!result.ok()) {
    report.AddProblem(std::string(scene) + ": cannot be built for the level check: " + result.error());
    return {};
  }
  return *result;
}

}  // namespace

ValidationReport CheckLevelContent(const std::filesystem::path& contentDir) {
  ValidationReport unbuilt;
  // Both scenes are built before the report is tested, so two broken scenes show up in one run.
  const std::vector<GameObject*> gameplay = Build(contentDir, "GamePlay", unbuilt);
  const std::vector<GameObject*> selection = Build(contentDir, "LevelSelection", unbuilt);
  if (!unbuilt.ok()) return unbuilt;
  // Has to finish before the objects are destroyed, because the checks read them through raw
  // pointers. The problems are plain text by then.
  ValidationReport found = Checker(Everything(gameplay), Everything(selection)).Run();
  for (GameObject* root : gameplay) Object::Destroy(root);
  for (GameObject* root : selection) Object::Destroy(root);
  return found;
}

}  // namespace tiptoe
