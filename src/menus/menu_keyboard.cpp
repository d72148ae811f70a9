/*
 * Lets the menus be used from the keyboard by moving a highlight frame over the controls that a
 * mouse click could reach. Each Update rebuilds the list of reachable controls, repairs the
 * selection if its control has gone, handles at most one key action and then places the frame.
 * current_ is the selected control and showing_ tells whether the frame is visible; a key pressed
 * while it is hidden mostly just brings it back. Text fields keep their keys while they have the
 * focus, except Escape and Tab.
 */
#include "menus/menu_keyboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {

void MenuKeyboard::Describe(TypeBuilder<MenuKeyboard>& type) {
  type.Field("Highlight", &MenuKeyboard::Highlight)
      .Field("onBack", &MenuKeyboard::onBack)
      .Field("highlightMargin", &MenuKeyboard::highlightMargin);
}

namespace {

bool Typing() {
  auto* field = dynamic_cast<InputField*>(EventSystem::Current().focused());
  return field && field->isFocused();
}

// Reading order: rows from the top (centres within 24 pixels count as one row), then left to right.
bool ReadsBefore(Vector2 a, Vector2 b) {
  // Larger y is higher on the screen, so it reads first.
  if (std::abs(a.y - b.y) > 24) return a.y > b.y;
  return a.x < b.x;
}

}  // namespace

std::vector<MenuKeyboard::Control> MenuKeyboard::Reachable() const {
  std::vector<Control> found;
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (Selectable* s : Object::FindObjectsOfType<Selectable>()) {
    if (!s->IsInteractable()) continue;
    const auto placement = ComputeUiPlacement(*s->gameObject());
    if (!placement || !placement->shown || placement->screenRect.IsEmpty()) continue;
    const Vector2 centre = placement->screenRect.center();
    // The centre decides: a control partly off the screen still counts while its centre is on it.
    if (!screen.Contains(centre)) continue;
    // Covered by something in front (an open panel): a click there would not reach it.
    const Graphic* hit = RaycastUi(centre);
    // The hit graphic can be a part of the control, such as a button's label, so its handler is
    // compared and not the graphic itself.
    if (!hit || EventSystem::HandlerFor(*hit) != s) continue;
    found.push_back({s, centre});
  }
  std::sort(found.begin(), found.end(), [](const Control& a, const Control& b) { return ReadsBefore(a.centre, b.centre); });
  return found;
}

void MenuKeyboard::Update() {
  // The mouse hides the frame but leaves current_ alone, so the keyboard can resume from the same
  // control.
  if (Input::GetMouseButtonDown(0)) showing_ = false;
  const bool typing = Typing();
  // The field may already have lost the focus when this runs, so last frame's state is needed to
  // tell an Enter that ended typing from one that presses a control.
  const bool endedTyping = wasTyping_ && !typing;
  wasTyping_ = typing;

  if (Input::GetKeyDown(Key::Escape)) {
    // The field gives up the focus before onBack runs, since that call may close the panel it sits
    // on.
    if (typing) EventSystem::Current().ClearFocus();
    InvokeUiCalls(onBack, {}, "MenuKeyboard '" + gameObject()->Path() + "' onBack");
    // Without this the next frame would take the cleared focus for typing just ended.
    wasTyping_ = false;
    ShowHighlight();
    return;
  }
  const std::vector<Control> controls = Reachable();
  const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  const bool lost = std::none_of(controls.begin(), controls.end(), [&](const Control& c) { return c.selectable == current_.Get(); });
  // A panel opened or closed under the highlight: start again at the new screen's first control.
  if (showing_ && lost) current_ = controls.empty() ? nullptr : controls.front().selectable;

  if (Input::GetKeyDown(Key::Tab)) {
    if (typing) EventSystem::Current().ClearFocus();
    Step(controls, shift ? -1 : 1);
  } else if (typing) {
    // Letters and arrows belong to the text field while it takes them.
  } else if (endedTyping && Input::GetKeyDown(Key::Enter)) {
    Step(controls, 1);  // Enter finished the name: on to the next control (the confirm button)
  } else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
    if (showing_ && current_) Press();
    else Step(controls, 0);
  } else if (Input::GetKeyDown(Key::UpArrow)) {
    Choose(controls, {0, 1});
  } else if (Input::GetKeyDown(Key::DownArrow)) {
    Choose(controls, {0, -1});
  } else if (Input::GetKeyDown(Key::LeftArrow)) {
    // On a slider the sideways arrows change the value, so only Up, Down and Tab leave it.
    if (showing_ && dynamic_cast<Slider*>(current_.Get())) NudgeSlider(-0.1f);
    else Choose(controls, {-1, 0});
  } else if (Input::GetKeyDown(Key::RightArrow)) {
    if (showing_ && dynamic_cast<Slider*>(current_.Get())) NudgeSlider(0.1f);
    else Choose(controls, {1, 0});
  }
  ShowHighlight();
}

// A step of 0 only reveals the frame, on the current control or else on the first one.
void MenuKeyboard::Step(const std::vector<Control>& controls, int by) {
  const bool wasShowing = showing_;
  showing_ = true;
  if (controls.empty()) {
    current_ = nullptr;
    return;
  }
  auto at = std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.selectable == current_.Get(); });
  // The first key press only shows where the keyboard is.
  if (at == controls.end() || !wasShowing) {
    current_ = (at == controls.end() ? controls.front() : *at).selectable;
    return;
  }
  const int n = static_cast<int>(controls.size());
  const int index = static_cast<int>(at - controls.begin());
  // The remainder can be negative in C++, so n is added before the second one: with 5 controls,
  // going back from index 0 gives -1, then 4, the last control.
  current_ = controls[static_cast<size_t>(((index + by) % n + n) % n)].selectable;
}

void MenuKeyboard::Choose(const std::vector<Control>& controls, Vector2 direction) {
  auto at = std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.selectable == current_.Get(); });
  if (!showing_ || at == controls.end()) {
    Step(controls, 0);
    return;
  }
  // The nearest control ahead (within a broad cone), where sideways distance counts double.
  const Control* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Control& c : controls) {
    const Vector2 d = c.centre - at->centre;
    const float ahead = d.x * direction.x + d.y * direction.y;
    // This drops the current control itself along with those level with it or behind it.
    if (ahead <= 1) continue;
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    if (aside > 1.5f * ahead) continue;
    // Moving right, a control 100 ahead and 20 aside scores 140 and loses to one 130 straight
    // ahead, which scores 130.
    const float score = ahead + 2 * aside;
    if (score < bestScore) bestScore = score, best = &c;
  }
  // With nothing ahead the selection stays put; unlike Step, this does not wrap round.
  if (best) current_ = best->selectable;
}

void MenuKeyboard::Press() {
  Selectable* s = current_.Get();
  // Buttons are clicked, other controls get the focus if they take it, and the rest ignore the
  // key.
  if (auto* button = dynamic_cast<Button*>(s)) button->Click();
  else if (s && s->TakesKeyboardFocus()) EventSystem::Current().Focus(s);
}

void MenuKeyboard::NudgeSlider(float by) {
  // The cast is unchecked, so callers must first make sure that current_ is a Slider, as Update
  // does.
  auto* slider = static_cast<Slider*>(current_.Get());
  // The step is a share of the range: 0.1 on a slider from 0 to 20 moves it by 2.
  slider->SetValue(slider->value + by * (slider->maxValue - slider->minValue));
}

void MenuKeyboard::ShowHighlight() {
  RectTransform* frame = Highlight.Get();
  if (!frame) return;
  Selectable* s = current_.Get();
  const auto placement = s ? ComputeUiPlacement(*s->gameObject()) : std::nullopt;
  const auto own = ComputeUiPlacement(*frame->gameObject());
  const bool show = showing_ && placement && placement->shown && own && own->canvas;
  // The active state is set only when it differs, as this runs on every Update.
  if (frame->gameObject()->activeSelf() != show) frame->gameObject()->SetActive(show);
  if (!show) return;
  // The frame's canvas covers the screen, so pixels divide into its units by its scale.
  const float scale = own->canvas->scaleFactor();
  const Rect& r = placement->screenRect;
  // Anchors and pivot at the lower left corner make the position below count from that corner.
  frame->anchorMin = frame->anchorMax = {0, 0};
  frame->pivot = {0, 0};
  // With scale 2, margin 4 and a control at x 200 that is 100 wide, the frame starts at 96 and is
  // 58 wide, 4 units beyond the control on each side.
  frame->anchoredPosition = Vector2{r.x, r.y} / scale - Vector2{highlightMargin, highlightMargin};
  frame->sizeDelta = Vector2{r.width, r.height} / scale + 2.0f * Vector2{highlightMargin, highlightMargin};
}

}  // namespace tiptoe
