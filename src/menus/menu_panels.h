#pragma once
// The moves every menu screen shares: a panel is an object whose first child is its window; it
// opens by activating the panel and scaling the window up, and closes by scaling the window to 0
// and deactivating the panel once that has finished. Side drawers slide along their local x,
// which for a UI element is its anchored position. And the click that nearly every button plays.

#include <functional>

#include "platform/objects/handle.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace tiptoe {

class GameObject;

namespace MenuPanels {

// Scales the panel's first child to `scale` over `seconds` in scaled time. An empty handle when
// the panel is missing or has no child (the panel itself is then left as it is).
TweenHandle ScaleWindow(GameObject* panel, float scale, float seconds, Ease ease);

// Activates the panel, then scales its window to 1; `opened` runs when the tween ends.
TweenHandle Open(GameObject* panel, float seconds, Ease ease, std::function<void()> opened = {});

// Scales the window to 0 and deactivates the panel when that ends, then runs `closed`.
TweenHandle Close(GameObject* panel, float seconds, Ease ease, std::function<void()> closed = {});

// Moves a UI element's anchored x (an ordinary object's local x) to `x` over `seconds`.
TweenHandle SlideLocalX(GameObject* element, float x, float seconds);

// The generic button click through the sound manager, from this scene's clip registry (silent
// when the scene carries none).
void PlayClick();

}  // namespace MenuPanels
}  // namespace tiptoe
