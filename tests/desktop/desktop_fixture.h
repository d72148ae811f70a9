#pragma once
// A small lit room drawn in a real window: a floor, a red wall lit by the moon, a camera tagged
// MainCamera, and a canvas with a green button labelled "Toggle" whose click toggles a yellow
// panel. Tests push
// SDL events the way a real mouse or keyboard would and step frames through the session.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/window/desktop_app.h"
#include "desktop/window/desktop_session.h"
#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_call.h"

namespace tiptoe::testing {

// What the test button is bound to.
class PanelToggle : public Component {
 public:
  static constexpr const char* kTypeName = "DesktopTestPanelToggle";
  static void Describe(TypeBuilder<PanelToggle>& type) { type.Operation("Toggle", &PanelToggle::Toggle); }
  Ref<GameObject> panel;
  int toggles = 0;
  void Toggle() {
    ++toggles;
    if (panel) panel->SetActive(!panel->activeSelf());
  }
};

inline constexpr Color kFloorColour{0.5f, 0.45f, 0.4f, 1};
inline constexpr Color kWallColour{0.8f, 0.2f, 0.2f, 1};
inline constexpr Color kButtonColour{0.1f, 0.75f, 0.3f, 1};
inline constexpr Color kPanelColour{0.9f, 0.8f, 0.1f, 1};
inline constexpr float kAmbient = 0.1f;

// The room's objects, built in the running engine.
inline void BuildTestRoom() {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0, 1.6f, -4});
  eye->transform().SetEulerAngles({10, 0, 0});
  eye->AddComponent<Camera>();

  GameObject* moon = GameObject::Create("Moon");
  moon->transform().SetEulerAngles({30, 0, 0});  // shining ahead and down
  auto* light = moon->AddComponent<Light>();
  light->type = LightType::Directional;

  auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
  floor->mesh = PrimitiveMesh::Plane;
  floor->color = kFloorColour;
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1.5f, 3});
  wall->transform().SetLocalScale({8, 3, 0.2f});
  auto* wallMesh = wall->AddComponent<MeshRenderer>();
  wallMesh->color = kWallColour;

  RenderEnvironment& env = RenderSettings::Current();
  env.skybox.shader = "Skybox/Procedural";
  env.ambientLight = {kAmbient, kAmbient, kAmbient, 1};
  env.fog = false;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto element = [&](const char* name, Vector2 centre, Vector2 size, Color colour, const char* sprite) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&canvas->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->color = colour;
    image->sprite = sprite;
    return o;
  };
  GameObject* panel = element("Panel", {1500, 800}, {500, 300}, kPanelColour, "Panel");
  panel->SetActive(false);
  GameObject* button = element("Button", {300, 180}, {400, 160}, kButtonColour, "Button");
  GameObject* label = GameObject::Create("Label");
  label->transform().SetParent(&button->transform(), false);
  auto* text = label->AddComponent<Text>();
  text->text = "Toggle";
  text->fontSize = 48;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* toggle = GameObject::Create("Toggler")->AddComponent<PanelToggle>();
  toggle->panel = panel;
  UiCall call;
  call.target = toggle->gameObject();
  call.component = PanelToggle::kTypeName;
  call.operation = "Toggle";
  button->AddComponent<Button>()->onClick.push_back(call);
}

// The pixel a world point lands on in the last snapshot's camera (origin bottom-left).
inline Vector2 ProjectToScreen(const RenderSnapshot& s, Vector3 world) {
  const glm::vec4 clip = s.camera->projection * s.camera->view * glm::vec4(world, 1);
  const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.screenWidth), (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.screenHeight)};
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
    BuildTestRoom();
    DesktopOptions options;
    options.vsync = false;
    options.dataDirectory = ::testing::TempDir();
    auto opened = DesktopSession::Open(engine, options);
    ASSERT_TRUE(opened) << opened.error();
    session = std::move(*opened);
    // The virtual screen has no window manager to hand the new window the keyboard: take it, as
    // a window manager would, and let the focus events arrive.
    SDL_SetWindowInputFocus(session->window());
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session->Frame(1.0 / 60.0));
  }

  Screenshot Capture() {
    session->CaptureNextFrame();
    Frames(1);
    return *session->TakeCapture();
  }

  // SDL's window coordinates (top-left origin) of a screen pixel (bottom-left origin); the
  // virtual screen has no scaling, so points are pixels.
  Vector2 WindowPoint(Vector2 screen) const { return {screen.x, static_cast<float>(session->drawableHeight()) - screen.y}; }

  void PushMouseButton(Vector2 screen, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    const Vector2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(session->window());
    e.button.which = 0;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(session->window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(session->window());
    e.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  Engine engine;
  std::unique_ptr<DesktopSession> session;
};

}  // namespace tiptoe::testing
