#pragma once
// A small UI world for event and layout tests: an engine, a canvas, elements placed in canvas
// units, and a component that writes down every bound call it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/input/input_feed.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_call.h"

namespace tiptoe::testing {

class UiCallRecorder : public Component {
 public:
  static constexpr const char* kTypeName = "UiCallRecorder";
  static void Describe(TypeBuilder<UiCallRecorder>& type) {
    type.Operation("Hit", &UiCallRecorder::Hit)
        .Operation("TakeInt", &UiCallRecorder::TakeInt)
        .Operation("TakeFloat", &UiCallRecorder::TakeFloat)
        .Operation("TakeText", &UiCallRecorder::TakeText);
  }
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void TakeInt(int v) { calls.push_back("Int:" + std::to_string(v)); }
  void TakeFloat(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Float:%g", v);
    calls.push_back(buffer);
  }
  void TakeText(std::string v) { calls.push_back("Text:" + v); }
};

inline UiCall CallTo(GameObject* target, std::string operation, UiCallArgument argument = UiCallArgument::None) {
  UiCall call;
  call.target = target;
  call.component = UiCallRecorder::kTypeName;
  call.operation = std::move(operation);
  call.argument = argument;
  return call;
}

class UiTest : public ::testing::Test {
 protected:
  // Makes a UI element under `parent`, centred on `centre` (canvas units from the parent's
  // lower-left corner) with the given size.
  static GameObject* Element(GameObject* parent, std::string name, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(std::move(name));
    o->transform().SetParent(&parent->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return o;
  }

  static GameObject* MakeCanvas(std::string name, int sortingOrder = 0) {
    GameObject* o = GameObject::Create(std::move(name));
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }

  // A button with an image that takes hits, calling recorder.Hit on click.
  GameObject* MakeButton(GameObject* parent, std::string name, Vector2 centre, Vector2 size = {200, 100}) {
    GameObject* o = Element(parent, std::move(name), centre, size);
    o->AddComponent<Image>();
    o->AddComponent<Button>()->onClick.push_back(CallTo(recorderObject, "Hit"));
    return o;
  }

  // Presses and releases at screen points, one frame each.
  void Tap(Vector2 press, Vector2 release) {
    InputFeed::SetPointer(press, true);
    engine.Step(1.0 / 60);
    InputFeed::SetPointer(release, false);
    engine.Step(1.0 / 60);
  }

  UiCallRecorder& Calls(GameObject* o) { return *o->GetComponent<UiCallRecorder>(); }

  Engine engine;
  GameObject* recorderObject = [] {
    GameObject* o = GameObject::Create("Recorder");
    o->AddComponent<UiCallRecorder>();
    return o;
  }();
  UiCallRecorder& recorder = *recorderObject->GetComponent<UiCallRecorder>();
};

}  // namespace tiptoe::testing
