/*
 * Computes where UI elements land and which one a pointer hits. Placement recurses up to the
 * outermost canvas, then comes back down, combining each object's rectangle and scale with its
 * parent's. Drawing order comes from a separate walk down the scenes that gathers graphics per
 * canvas and sorts the canvases. RaycastUi joins the two: it goes through that order backwards and
 * tests each candidate's placement.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/objects/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace tiptoe {
namespace {

// A negative scale swaps the corners, which FromCorners puts right: offset 100 and scale -1 map
// 0…50 to 100…50, giving x 50 and width 50.
Rect ToScreen(const UiPlacement& p, const Rect& local) {
  return Rect::FromCorners(p.offset + p.scale * local.min(), p.offset + p.scale * local.max());
}

struct CanvasGroup {
  int sortingOrder;
  std::size_t hierarchyOrder;
  std::vector<Graphic*> graphics;
};

// The group is passed as an index, not a reference, because nested canvases grow the vector during
// the walk. A group of -1 means no canvas above, so graphics there are left out.
void Collect(GameObject& object, int group, std::vector<CanvasGroup>& groups) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;  // hides its whole subtree, nested canvases included
    // The size before the push serves as a running number, giving canvases their hierarchy order.
    // A nested canvas starts its own group and so sorts apart from its parent.
    groups.push_back({canvas->sortingOrder, groups.size(), {}});
    group = static_cast<int>(groups.size()) - 1;
  }
  if (group >= 0)
    for (Graphic* g : object.GetComponents<Graphic>())
      if (g->enabled()) groups[static_cast<std::size_t>(group)].graphics.push_back(g);
  for (int i = 0; i < object.transform().childCount(); ++i)
    Collect(*object.transform().GetChild(i)->gameObject(), group, groups);
}

}  // namespace

std::optional<UiPlacement> ComputeUiPlacement(const GameObject& object) {
  Canvas* canvas = object.GetComponent<Canvas>();
  std::optional<UiPlacement> parent;
  // Every call walks the whole parent chain and nothing is cached, so the result reflects the
  // current hierarchy.
  if (const Transform* up = object.transform().parent()) parent = ComputeUiPlacement(*up->gameObject());
  if (!parent && !canvas) return std::nullopt;

  const RectTransform* rect = object.GetComponent<RectTransform>();
  UiPlacement base;
  UiPlacement self;
  Vector2 pivotPoint;
  if (!parent) {
    // The outermost canvas covers the screen, whatever its own rectangle says.
    const float factor = canvas->scaleFactor();
    base.scale = {factor, factor};
    // With a factor of 2, a 1920×1080 screen measures 960×540 canvas units, and the base scale
    // turns them back into pixels.
    base.localRect = {0, 0, static_cast<float>(Screen::width()) / factor, static_cast<float>(Screen::height()) / factor};
    base.shown = true;
    self.localRect = base.localRect;
    pivotPoint = base.localRect.min() + base.localRect.size() * (rect ? rect->pivot : Vector2{0.5f, 0.5f});
  } else {
    base = *parent;
    self.localRect = rect ? rect->RectIn(base.localRect) : base.localRect;
    pivotPoint = rect ? rect->PivotPointIn(base.localRect) : self.localRect.center();
  }
  // The pivot stays put under scaling: with parent offset 0 and scale 2, a pivot at 100 and s 0.5,
  // the offset becomes 100 and the scale 1, so the pivot still maps to pixel 200.
  const Vector3 s3 = object.transform().localScale();
  const Vector2 s{s3.x, s3.y};
  // Scaling about the pivot: p' = pivot + s (p - pivot), then the parent's mapping.
  self.offset = base.offset + base.scale * pivotPoint * (Vector2{1, 1} - s);
  self.scale = base.scale * s;
  self.canvas = canvas ? canvas : base.canvas;
  self.shown = base.shown && object.activeInHierarchy() && (!canvas || canvas->enabled()) && s.x != 0 && s.y != 0;
  self.screenRect = ToScreen(self, self.localRect);
  return self;
}

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<CanvasGroup> groups;
  World& world = World::Current();
  for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
    for (const auto& root : scene->roots()) Collect(*root, -1, groups);
  std::sort(groups.begin(), groups.end(), [](const CanvasGroup& a, const CanvasGroup& b) {
    // The hierarchy numbers are unique, so equal sorting orders still have a fixed result although
    // std::sort is not stable.
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.hierarchyOrder < b.hierarchyOrder;
  });
  std::vector<Graphic*> ordered;
  for (const CanvasGroup& g : groups) ordered.insert(ordered.end(), g.graphics.begin(), g.graphics.end());
  return ordered;
}

Graphic* RaycastUi(Vector2 screenPoint) {
  const std::vector<Graphic*> ordered = GraphicsInDrawOrder();
  // Back to front is the drawing order, so the first match from the end is the topmost.
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    const auto placement = ComputeUiPlacement(*g->gameObject());
    if (placement && placement->shown && placement->screenRect.Contains(screenPoint)) return g;
  }
  return nullptr;
}

}  // namespace tiptoe
