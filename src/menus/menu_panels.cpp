/*
 * Starts the tweens that open, close and slide menu panels, and plays the shared click. Open and
 * Close both go through ScaleWindow, which ends any running tween on the window before it starts
 * the new one. The panel is active for as long as its window moves: Open activates it first, Close
 * deactivates it last.
 */
#include "menus/menu_panels.h"

#include <utility>

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace tiptoe::MenuPanels {

TweenHandle ScaleWindow(GameObject* panel, float scale, float seconds, Ease ease) {
  if (!panel) return {};
  Transform* window = panel->transform().GetChild(0);
  if (!window) return {};
  // A panel closed while it opens (or the other way round) follows the newer move only.
  Tweens::Kill(*window);
  return Tweens::Scale(*window, scale, seconds).SetEase(ease);
}

TweenHandle Open(GameObject* panel, float seconds, Ease ease, std::function<void()> opened) {
  if (!panel) return {};
  panel->SetActive(true);
  TweenHandle tween = ScaleWindow(panel, 1, seconds, ease);
  if (opened) tween.OnComplete(std::move(opened));
  return tween;
}

TweenHandle Close(GameObject* panel, float seconds, Ease ease, std::function<void()> closed) {
  // The tween may outlive the panel, so the callback holds a handle and checks it. The panel is
  // already inactive when closed runs.
  Ref<GameObject> target = panel;
  return ScaleWindow(panel, 0, seconds, ease).OnComplete([target, closed = std::move(closed)] {
    if (target) target->SetActive(false);
    if (closed) closed();
  });
}

TweenHandle SlideLocalX(GameObject* element, float x, float seconds) {
  if (!element) return {};
  // UI elements are placed by their anchored position, so that is what moves here; other objects
  // move their local x.
  if (auto* rect = element->GetComponent<RectTransform>()) {
    return Tweens::Float(
        rect, [rect] { return rect->anchoredPosition.x; }, [rect](float v) { rect->anchoredPosition.x = v; }, x,
        seconds);
  }
  return Tweens::LocalMoveX(*element, x, seconds);
}

void PlayClick() {
  AudioClipsSource* clips = AudioClipsSource::Instance.Get();
  SoundManager* sound = SoundManager::Instance();
  if (clips && sound) sound->PlayEffect(clips->GenericButtonClip);
}

}  // namespace tiptoe::MenuPanels
