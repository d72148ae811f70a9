#pragma once
// Where UI elements land on the screen, and in which order they draw and take pointer hits.
//
// Screen space: pixels, origin at the bottom-left corner, x right, y up (Input uses the same).
// An element is any object under a Canvas; its rectangle comes from its RectTransform (an object
// without one covers its parent). Each object's transform localScale scales it about its pivot
// and multiplies down the hierarchy, so scale tweens grow and shrink whole panels; a zero scale
// anywhere above an element hides it and makes it unclickable. The transform's position and
// rotation play no part in UI layout.
//
// Results hold plain pointers: use them within the frame, never keep them.

#include <optional>
#include <vector>

#include "platform/math/types.h"
#include "platform/ui/rect.h"

namespace tiptoe {

class Canvas;
class GameObject;
class Graphic;

struct UiPlacement {
  Rect screenRect;      // pixels; empty when scaled to nothing
  Rect localRect;       // the element's own rectangle in its parent's canvas units, before scale
  Vector2 offset{0, 0};  // canvas units of this element's space to pixels: offset + scale * p
  Vector2 scale{1, 1};
  Canvas* canvas = nullptr;  // the nearest canvas at or above the element
  bool shown = false;        // active, every canvas above enabled, no zero scale on the way
};

// The placement of an object under a canvas; nullopt for objects that are not UI.
std::optional<UiPlacement> ComputeUiPlacement(const GameObject& object);

// Every enabled Image and Text on active objects under enabled canvases, back to front: canvases
// by sortingOrder (equal orders in hierarchy order), then depth-first in
// hierarchy order within each, later siblings on top. The active scene comes before the
// survivors' scene. Elements scaled to nothing are still listed; check placement.shown.
std::vector<Graphic*> GraphicsInDrawOrder();

// The topmost shown graphic with raycastTarget whose screen rectangle holds the point, or nullptr.
Graphic* RaycastUi(Vector2 screenPoint);

}  // namespace tiptoe
