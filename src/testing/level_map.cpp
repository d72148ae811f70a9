/*
 * Draws a level from above by running the game and reading its live objects. DrawLevelMap either
 * plays a recording back through Walk or opens the level and confirms its objective, and both ways
 * fill one Plan. Box colliders then give the floors, walls, furniture, doors and exits, and the
 * floors set the area in which the navmesh is sampled, so geometry must be gathered before the
 * navmesh. Draw comes last and works from the Plan alone, turning world x and z into pixels
 * through Projection. Failures travel up as text, where an empty string means success.
 */
#include "testing/level_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "level/complete.h"
#include "platform/input/first_person_controller.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "platform/objects/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "player/grab_things_script.h"
#include "player/open_respective_door.h"
#include "testing/game_run.h"
#include "testing/level_entry.h"
#include "testing/map_canvas.h"
#include "testing/player_pilot.h"
#include "testing/threats.h"

namespace tiptoe {
namespace {

// A box seen from above, with the heights that later sort it into floor, wall or furniture.
struct Footprint {
  std::vector<Vector2> corners;  // world x, z
  float bottom = 0, top = 0;
};

struct Marker {
  Vector3 at;
  std::string label;
};

// What the plan shows, gathered from the running level.
struct Plan {
  std::vector<Footprint> floors, walls, furniture, doors, exits;
  std::vector<Vector2> navCells;  // centres of navmesh cells (world x, z)
  // Spacing of the navmesh samples in world units, and also the side of the square drawn for each
  // one.
  float navCell = 0.25f;
  std::optional<Vector3> start;
  std::vector<Marker> items, interactables;
  std::vector<Threat> threats;
  std::vector<Vector3> walked;
  std::vector<Marker> moments;  // "steal", "chase", "caught"
};

Footprint BoxFootprint(const BoxCollider& box) {
  const Transform& t = box.transform();
  const Vector3 h = box.size * 0.5f, c = box.center;
  Footprint f;
  f.bottom = 1e9f;
  f.top = -1e9f;
  Vector3 p[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. So i = 5 is +x, -y,
    // +z.
    p[i] = t.TransformPoint(c + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    f.bottom = std::min(f.bottom, p[i].y);
    f.top = std::max(f.top, p[i].y);
  }
  // These four have bit 1 clear, and each differs from the next in one bit, so the outline goes
  // round without crossing itself. In the order 0, 1, 4, 5 it would cross.
  for (int i : {0, 1, 5, 4}) f.corners.push_back({p[i].x, p[i].z});  // the bottom face, round its edge
  return f;
}

void GatherGeometry(Plan& plan) {
  for (BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
    const Footprint f = BoxFootprint(*box);
    GameObject* object = box->gameObject();
    if (box->isTrigger) {
      if (object->GetComponent<OpenRespectiveDoor>()) plan.doors.push_back(f);
      if (object->GetComponent<Complete>()) plan.exits.push_back(f);
      // A trigger is never solid, so it must not reach the sorting by height below.
      continue;
    }
    if (!object->GetComponent<NavMeshStatic>()) continue;
    // A slab 0.2 thick with its top at 0 is a floor, but the same slab with its top at 0.8 is
    // furniture. A box 2.5 high is a wall, and one 0.8 high is furniture.
    if (f.top - f.bottom < 0.35f && f.top < 0.4f) plan.floors.push_back(f);
    else if (f.top - f.bottom > 1.6f) plan.walls.push_back(f);
    else plan.furniture.push_back(f);
  }
  for (OpenRespectiveDoor* door : Object::FindObjectsOfType<OpenRespectiveDoor>()) {
    // Doors without a box collider get a square of side 1 round their position. The others are
    // passed over, so a trigger door is not listed twice.
    if (door->gameObject()->GetComponent<BoxCollider>()) continue;
    const Vector3 p = door->transform().position();
    plan.doors.push_back({{{p.x - 0.5f, p.z - 0.5f}, {p.x + 0.5f, p.z - 0.5f}, {p.x + 0.5f, p.z + 0.5f}, {p.x - 0.5f, p.z + 0.5f}}, 0, 1});
  }
}

// Here the y of `low` and `high` holds world z. With no floors `low` stays above `high`, and the
// loops do not run.
void GatherNavmesh(Plan& plan, Vector2 low, Vector2 high) {
  const float cell = plan.navCell;
  for (float z = low.y + cell / 2; z < high.y; z += cell) {
    for (float x = low.x + cell / 2; x < high.x; x += cell) {
      auto hit = NavMesh::SamplePosition({x, 0.3f, z}, 0.6f);
      // The sample may find a point up to 0.6 away, so the hit must lie within half a cell of the
      // centre, 0.125 at the default size. Otherwise cells beside the navmesh would be marked as
      // part of it.
      if (hit && std::fabs(hit->x - x) < cell / 2 && std::fabs(hit->z - z) < cell / 2) plan.navCells.push_back({x, z});
    }
  }
}

void GatherLevel(Plan& plan, int level) {
  const std::string root = "Levels/L" + std::to_string(level);
  if (GameObject* start = GameObject::Find(root + "/PlayerStart")) plan.start = start->transform().position();
  for (GrabThingsScript* item : Object::FindObjectsOfType<GrabThingsScript>())
    plan.items.push_back({item->transform().position(), item->gameObject()->name()});
  const int interactable = Layers::NameToLayer("Interactable");
  for (GameObject* object : World::Current().Objects()) {
    if (!object->activeInHierarchy() || object->IsDestroying()) continue;
    const bool tagged = object->CompareTag("pinLock") || object->CompareTag("Thorw");
    // With a negative layer number only the two tags select objects.
    if ((interactable >= 0 && object->layer() == interactable) || tagged) {
      // Already listed among the items, so it would be marked twice.
      if (object->GetComponent<GrabThingsScript>()) continue;
      plan.interactables.push_back({object->transform().position(), object->name()});
    }
  }
  plan.threats = ActiveThreats();
}

// Plays the recording back, noting the way walked and the moments that matter.
void Walk(GameRun& run, const Recording& recording, Plan& plan, int level) {
  run.PlayBack(recording.events);
  int stolen = 0;
  std::vector<int> states;
  bool gathered = false;
  while (run.frame() < recording.frames) {
    run.Frame();
    FirstPersonController* fpc = PlayerPilot::Controller();
    // Nothing is noted while no player controller exists, as in the menus.
    if (!fpc) continue;
    // Gathered once, on the first frame with a controller, so items and enemies are drawn where
    // they stood at the start and not where the play left them.
    if (!gathered) {
      GatherLevel(plan, level);
      gathered = true;
    }
    const Vector3 at = fpc->transform().position();
    // Every sixth frame is one point per 0.1 s of the run.
    if (run.frame() % 6 == 0) plan.walked.push_back(at);
    int nowStolen = 0;
    for (GrabThingsScript* item : Object::FindObjectsOfType<GrabThingsScript>(true)) nowStolen += item->stolen() ? 1 : 0;
    if (nowStolen > stolen) plan.moments.push_back({at, "steal"});
    // Keeps the highest count seen, so a count that drops and comes back adds no second marker.
    // Two items stolen in the same frame share one.
    stolen = std::max(stolen, nowStolen);
    std::vector<Threat> threats = ActiveThreats();
    states.resize(threats.size(), 0);
    for (std::size_t i = 0; i < threats.size(); ++i) {
      // Only a change of state is marked: the states 0, 1, 1, 2 give one "chase" and one "caught".
      // Threats are matched by their index in the list, and new entries begin at 0.
      if (threats[i].state != states[i] && threats[i].state == 1) plan.moments.push_back({at, "chase"});
      if (threats[i].state != states[i] && threats[i].state == 2) plan.moments.push_back({at, "caught"});
      states[i] = threats[i].state;
    }
  }
}

class Projection {
 public:
  Projection(Vector2 low, Vector2 high, float scale, float margin)
      : low_(low), high_(high), scale_(scale), margin_(margin) {}
  // World z grows up the picture while pixel rows grow down, hence the flip. With low (0, 0), high
  // (10, 5), scale 60 and margin 40, the point (2, 5) lands at (160, 40) and (2, 0) at (160, 340).
  Vector2 operator()(Vector2 world) const {
    return {margin_ + (world.x - low_.x) * scale_, margin_ + (high_.y - world.y) * scale_};
  }
  Vector2 operator()(Vector3 world) const { return (*this)(Vector2{world.x, world.z}); }
  std::vector<Vector2> operator()(const std::vector<Vector2>& corners) const {
    std::vector<Vector2> out;
    for (const Vector2& c : corners) out.push_back((*this)(c));
    return out;
  }
  float scale() const { return scale_; }

 private:
  Vector2 low_, high_;
  float scale_, margin_;
};

constexpr Rgba kFloor{58, 52, 46}, kNav{70, 120, 80, 150}, kWall{225, 220, 210}, kFurniture{130, 110, 90},
    kDoor{240, 150, 40}, kExit{60, 220, 90, 170}, kStart{60, 200, 255}, kItem{255, 215, 0}, kInteract{0, 230, 230},
    kEnemy{235, 60, 60}, kRoute{235, 60, 60, 140}, kChase{235, 60, 60, 90}, kWalked{120, 160, 255},
    kText{235, 235, 235};

void DrawLegend(MapCanvas& canvas, float y) {
  const std::pair<Rgba, const char*> entries[] = {
      {kWall, "wall"}, {kFurniture, "furniture"}, {kNav, "navmesh"}, {kDoor, "door"}, {kExit, "exit"},
      {kStart, "player start"}, {kItem, "item"}, {kInteract, "interactable"}, {kEnemy, "enemy, round, chase radius"},
      {kWalked, "walked"}};
  float x = 16;
  for (const auto& [colour, text] : entries) {
    canvas.FillPolygon({{x, y}, {x + 14, y}, {x + 14, y + 14}, {x, y + 14}}, colour);
    canvas.Label({x + 20, y + 1}, text, 2, kText);
    // Room for the swatch and gaps, plus 12 pixels a letter: after "wall" x goes from 16 to 98.
    x += 34 + 12 * static_cast<float>(std::string(text).size());
  }
}

void Draw(const Plan& plan, int level, const std::filesystem::path& out, std::string& error) {
  Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const auto* group : {&plan.floors, &plan.walls})
    for (const Footprint& f : *group)
      for (const Vector2& c : f.corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
      }
  // The bounds start inside out, and any corner would have put them right.
  if (low.x > high.x) {
    error = "the level has no floors or walls to draw";
    return;
  }
  // The longer side aims at 1500 pixels within limits: 30 units give a scale of 50, while 10 units
  // would give 150 and are held at 60.
  const float scale = std::clamp(1500.0f / std::max(high.x - low.x, high.y - low.y), 8.0f, 60.0f);
  const float margin = 40;
  const Projection at(low, high, scale, margin);
  // The extra 40 pixels of height make room for the legend at the bottom.
  MapCanvas canvas(static_cast<int>((high.x - low.x) * scale + 2 * margin),
                   static_cast<int>((high.y - low.y) * scale + 2 * margin + 40), Rgba{24, 26, 32});

  // Later shapes cover earlier ones, so the order runs from the ground up to the markers and text.
  for (const Footprint& f : plan.floors) canvas.FillPolygon(at(f.corners), kFloor);
  const float cell = plan.navCell * scale / 2;
  for (const Vector2& c : plan.navCells) {
    const Vector2 p = at(c);
    canvas.FillPolygon({{p.x - cell, p.y - cell}, {p.x + cell, p.y - cell}, {p.x + cell, p.y + cell}, {p.x - cell, p.y + cell}}, kNav);
  }
  for (const Footprint& f : plan.furniture) canvas.FillPolygon(at(f.corners), kFurniture);
  for (const Footprint& f : plan.walls) canvas.FillPolygon(at(f.corners), kWall);
  for (const Footprint& f : plan.doors) {
    auto corners = at(f.corners);
    for (std::size_t i = 0; i < corners.size(); ++i) canvas.Line(corners[i], corners[(i + 1) % corners.size()], 2, kDoor);
  }
  for (const Footprint& f : plan.exits) canvas.FillPolygon(at(f.corners), kExit);

  for (const Threat& t : plan.threats) {
    for (std::size_t i = 0; i + 1 < t.route.size(); ++i) canvas.Line(at(t.route[i]), at(t.route[i + 1]), 2, kRoute);
    // Closes the round. With two points this would retrace the only leg and darken its translucent
    // line.
    if (t.route.size() > 2) canvas.Line(at(t.route.back()), at(t.route.front()), 2, kRoute);
    for (const Vector3& w : t.route) canvas.Disc(at(w), 3, kRoute);
    canvas.Ring(at(t.position), t.chaseRadius * scale, 1.5f, kChase);
    canvas.Ring(at(t.position), t.catchRadius * scale, 1.5f, kEnemy);
    canvas.Disc(at(t.position), 7, kEnemy);
    canvas.Label(at(t.position) + Vector2{9, -6}, t.name, 2, kEnemy);
  }
  for (std::size_t i = 1; i < plan.walked.size(); ++i) canvas.Line(at(plan.walked[i - 1]), at(plan.walked[i]), 3, kWalked);
  for (const Marker& m : plan.interactables) {
    const Vector2 p = at(m.at);
    canvas.FillPolygon({{p.x - 5, p.y - 5}, {p.x + 5, p.y - 5}, {p.x + 5, p.y + 5}, {p.x - 5, p.y + 5}}, kInteract);
    canvas.Label(p + Vector2{8, 2}, m.label, 1.5f, kInteract);
  }
  for (const Marker& m : plan.items) {
    const Vector2 p = at(m.at);
    canvas.FillPolygon({{p.x, p.y - 7}, {p.x + 7, p.y}, {p.x, p.y + 7}, {p.x - 7, p.y}}, kItem);
    canvas.Label(p + Vector2{9, -12}, m.label, 1.5f, kItem);
  }
  if (plan.start) {
    canvas.Disc(at(*plan.start), 8, kStart);
    canvas.Label(at(*plan.start) + Vector2{10, -4}, "start", 2, kStart);
  }
  for (const Marker& m : plan.moments) {
    const Rgba colour = m.label == "steal" ? kItem : kEnemy;
    canvas.Ring(at(m.at), 9, 3, colour);
    canvas.Label(at(m.at) + Vector2{10, 6}, m.label, 2, colour);
  }
  canvas.Label({16, 12}, "Level " + std::to_string(level), 3, kText);
  DrawLegend(canvas, static_cast<float>(canvas.height()) - 30);
  if (!canvas.SavePng(out)) error = "cannot write " + out.string();
}

}  // namespace

std::string DrawLevelMap(const MapRequest& request) {
  // Declared before the run, so it is destroyed after it and the data directory outlasts the
  // engine using it.
  TemporaryDirectory data;
  const RunSetup setup = request.replay ? request.replay->setup : LevelRunSetup(request.level);
  auto started = GameRun::Start(setup, data.path());
  if (!started) return started.error();
  GameRun& run = **started;
  Plan plan;
  if (request.replay) {
    Walk(run, *request.replay, plan, request.level);
  } else {
    if (std::string failed = OpenLevel(run, request.level); !failed.empty()) return failed;
    if (std::string failed = ConfirmObjective(run); !failed.empty()) return failed;
    GatherLevel(plan, request.level);
  }
  GatherGeometry(plan);
  Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const Footprint& f : plan.floors)
    for (const Vector2& c : f.corners) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }
  GatherNavmesh(plan, low, high);
  std::string error;
  Draw(plan, request.level, request.out, error);
  return error;
}

// Returns 0 once the map is written, 1 when loading or drawing fails, and 2 for a level out of
// range.
int DrawLevelMapCommand(int level, const std::string& out, const std::string& replayFile) {
  MapRequest request;
  request.level = level;
  request.out = out;
  if (!replayFile.empty()) {
    auto loaded = LoadRecording(replayFile);
    if (!loaded) {
      std::fprintf(stderr, "tiptoe map: %s\n", loaded.error().c_str());
      return 1;
    }
    request.replay = *loaded;
    // Level 0 in the setup means it names none, so the level passed in stays.
    if (request.replay->setup.level != 0) request.level = request.replay->setup.level;
  }
  if (level < 1 || level > kLevelCount) {
    std::fprintf(stderr, "tiptoe map: --level expects 1 to %d, not %d\n", kLevelCount, level);
    return 2;
  }
  if (std::string error = DrawLevelMap(request); !error.empty()) {
    std::fprintf(stderr, "tiptoe map: level %d: %s\n", request.level, error.c_str());
    return 1;
  }
  std::printf("map: level %d drawn to %s\n", request.level, out.c_str());
  return 0;
}

}  // namespace tiptoe
