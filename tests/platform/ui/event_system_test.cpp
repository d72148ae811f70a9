/*
 * Feeds pointer, key and text input to a small UI and checks what reaches its buttons, slider and
 * input field. Input set on InputFeed takes effect when the engine steps; the element hit then
 * runs its bound calls, and those that find their operation add a line to recorder.calls.
 * Comparing that list in order shows who reacted, how often and with what argument.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/debug_log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_layout.h"
#include "testing/ui_test_driver.h"

namespace tiptoe {
namespace {

using testing::CallTo;
using testing::UiTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UiTest, PressesGoToTheTopmostElement) {
  // Replaces the Hit call that MakeButton binds, so each button records its own word and the list
  // shows which one took the press.
  auto says = [&](GameObject* button, std::string word) {
    UiCall call = CallTo(recorderObject, "TakeText", UiCallArgument::String);
    call.stringArgument = std::move(word);
    button->GetComponent<Button>()->onClick = {call};
  };
  GameObject* first = MakeCanvas("First", 0);
  GameObject* second = MakeCanvas("Second", 0);
  says(MakeButton(first, "Below", {960, 540}), "below");
  says(MakeButton(first, "Above", {960, 540}), "above");  // the later sibling is on top
  // ClickButton names Below, but the press goes to a screen point, and whatever is on top there
  // takes it.
  ClickButton("First/Below");

  // Canvases sort by order first, hierarchy second.
  says(MakeButton(second, "Other", {960, 540}), "second");
  Canvas& order = *second->GetComponent<Canvas>();
  // -1 puts Second behind First, an equal 0 leaves the later canvas on top, and 2 against 1 puts
  // First in front again. The first "above" in the result is from the click before Second had a
  // button.
  order.sortingOrder = -1;
  ClickButton("First/Below");
  order.sortingOrder = 0;
  ClickButton("First/Below");
  order.sortingOrder = 1;
  first->GetComponent<Canvas>()->sortingOrder = 2;
  ClickButton("First/Below");
  EXPECT_THAT(recorder.calls, ElementsAre("Text:above", "Text:above", "Text:second", "Text:above"));
}

TEST_F(UiTest, GraphicsWithoutRaycastTargetLetPressesThrough) {
  GameObject* canvas = MakeCanvas("HUD");
  MakeButton(canvas, "Play", {960, 540});
  auto* overlay = Element(canvas, "Vignette", {960, 540}, {1920, 1080})->AddComponent<Image>();
  auto* label = Element(canvas, "Caption", {960, 540}, {400, 80})->AddComponent<Text>();
  // The caption covers the button's centre too, so it is switched off for both clicks and the
  // overlay alone decides the result.
  label->raycastTarget = false;

  overlay->raycastTarget = true;
  ClickButton("HUD/Play");
  EXPECT_THAT(recorder.calls, IsEmpty());  // the full-screen overlay swallows it
  overlay->raycastTarget = false;
  ClickButton("HUD/Play");
  EXPECT_THAT(recorder.calls, ElementsAre("Hit"));
}

TEST_F(UiTest, AButtonLabelThatTakesHitsPassesThePressToItsButton) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* play = MakeButton(canvas, "Play", {960, 540});
  // The label is placed in the button's own units, so (100, 50) is the middle of its 200 by 100.
  // It has no Button of its own, so the press has to pass up to the parent.
  Element(play, "Label", {100, 50}, {180, 60})->AddComponent<Text>()->text = "Play";
  ClickButton("HUD/Play/Label");
  EXPECT_THAT(recorder.calls, ElementsAre("Hit"));
}

struct Blocker {
  const char* what;
  std::function<void(GameObject& canvas, GameObject& button)> apply;
};
void PrintTo(const Blocker& b, std::ostream* out) { *out << b.what; }

class ButtonsThatCannotReact : public UiTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(ButtonsThatCannotReact, IgnoreClicks) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* panel = Element(canvas, "Panel", {960, 540}, {1000, 800});
  GameObject* button = MakeButton(panel, "Quit", {500, 400});
  // Read before the blocker is applied, because a hidden or zero-sized button may have no centre
  // to give; the tap then lands where a working button would be.
  const Vector2 centre = *UiScreenCentre("HUD/Panel/Quit");
  GetParam().apply(*canvas, *button);
  Tap(centre, centre);
  EXPECT_THAT(recorder.calls, IsEmpty());
  EXPECT_EQ(EventSystem::Current().pressed(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    UiEvents, ButtonsThatCannotReact,
    ::testing::Values(
        Blocker{"NotInteractable", [](GameObject&, GameObject& b) { b.GetComponent<Button>()->interactable = false; }},
        Blocker{"ButtonDisabled", [](GameObject&, GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); }},
        Blocker{"ObjectInactive", [](GameObject&, GameObject& b) { b.SetActive(false); }},
        Blocker{"CanvasDisabled", [](GameObject& c, GameObject&) { c.GetComponent<Canvas>()->SetEnabled(false); }},
        Blocker{"PanelScaledToZero",
                [](GameObject&, GameObject& b) { b.transform().parent()->SetLocalScale({0, 0, 0}); }}),
    [](const auto& instance) { return std::string(instance.param.what); });

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  GameObject* canvas = MakeCanvas("HUD");
  MakeButton(canvas, "A", {500, 540});
  MakeButton(canvas, "B", {1400, 540});
  const Vector2 a = *UiScreenCentre("HUD/A"), b = *UiScreenCentre("HUD/B");

  Tap(a, b);  // slid off onto another button
  Tap(b, {10, 10});  // released over nothing
  EXPECT_THAT(recorder.calls, IsEmpty());

  InputFeed::SetPointer(a, true);
  engine.RunFrames(3);
  EXPECT_THAT(recorder.calls, IsEmpty());  // holding is not clicking
  InputFeed::SetPointer(b, true);  // wander off and come back before letting go
  engine.Step(1.0 / 60);
  InputFeed::SetPointer(a, false);
  engine.Step(1.0 / 60);
  EXPECT_THAT(recorder.calls, ElementsAre("Hit"));
}

TEST_F(UiTest, BoundOperationsReceiveTheirArguments) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* button = MakeButton(canvas, "Go", {960, 540});
  auto& calls = button->GetComponent<Button>()->onClick;
  calls.push_back(CallTo(recorderObject, "TakeInt", UiCallArgument::Int));
  calls.back().intArgument = 7;
  calls.push_back(CallTo(recorderObject, "TakeFloat", UiCallArgument::Float));
  calls.back().floatArgument = 2.5f;
  // This call and the two other bad ones log an error each and are skipped. They sit among good
  // ones so that TakeText shows the rest of the list still runs.
  calls.push_back(CallTo(recorderObject, "Missing"));
  calls.push_back(CallTo(recorderObject, "TakeInt", UiCallArgument::String));  // wrong kind
  calls.push_back(CallTo(recorderObject, "TakeText", UiCallArgument::String));
  calls.back().stringArgument = "kitchen";
  calls.push_back(CallTo(nullptr, "Hit"));

  LogCapture capture;
  ClickButton("HUD/Go");
  EXPECT_THAT(recorder.calls, ElementsAre("Hit", "Int:7", "Float:2.5", "Text:kitchen"));
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "no operation 'Missing'"), 1);
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "takes an int, not a text"), 1);
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "the target object is gone"), 1);
}

TEST_F(UiTest, DraggingASliderSetsItsValueFromThePointerX) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* object = Element(canvas, "Volume", {960, 540}, {1000, 40});
  object->AddComponent<Image>();
  auto* fill = Element(object, "Fill", {500, 20}, {1000, 40})->AddComponent<Image>();
  // The fill lies over the whole slider and would otherwise be the element hit.
  fill->raycastTarget = false;
  auto* slider = object->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->fillImage = fill;
  slider->onValueChanged.push_back(CallTo(recorderObject, "TakeFloat", UiCallArgument::EventValue));
  // The elements are placed for 1920 by 1080, so another resolution shows that pointer pixels are
  // converted to the slider's own units. At 0.52 the value is 5.2, which wholeNumbers turns into
  // 5, and the fill is 5 / 10.
  Screen::SetResolution(1280, 720);

  ASSERT_TRUE(DragSlider("HUD/Volume", 0.52f));
  EXPECT_EQ(slider->value, 5);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  ASSERT_TRUE(DragSlider("HUD/Volume", 1.0f));
  EXPECT_EQ(slider->value, 10);
  // Pressing where the value already is changes nothing, so it tells nobody.
  EXPECT_THAT(recorder.calls, ElementsAre("Float:5", "Float:10"));

  slider->interactable = false;
  DragSlider("HUD/Volume", 0.0f);
  EXPECT_EQ(slider->value, 10);
}

TEST_F(UiTest, AnInputFieldTakesTypedTextOnlyWhileFocused) {
  GameObject* canvas = MakeCanvas("HUD");
  GameObject* object = Element(canvas, "Name", {960, 700}, {600, 80});
  object->AddComponent<Image>();
  auto* field = object->AddComponent<InputField>();
  field->characterLimit = 5;
  field->onEndEdit.push_back(CallTo(recorderObject, "TakeText", UiCallArgument::EventValue));
  MakeButton(canvas, "Elsewhere", {960, 200});
  recorder.calls.clear();

  InputFeed::AddText("ignored");
  engine.Step(1.0 / 60);
  // Text typed with nothing focused must be lost, not kept for later: it does not show up in the
  // name entered below either.
  EXPECT_EQ(field->text, "");

  // ë takes two bytes in UTF-8, so a limit counted in bytes would stop one character earlier,
  // before the S.
  ASSERT_TRUE(EnterText("HUD/Name", "Zoë Smith"));  // five characters fit, ë is one of them
  EXPECT_EQ(field->text, "Zoë S");
  EXPECT_FALSE(field->isFocused());

  ClickButton("HUD/Name");
  InputFeed::SetKey(Key::Backspace, true);
  engine.Step(1.0 / 60);
  InputFeed::SetKey(Key::Backspace, false);
  engine.Step(1.0 / 60);
  // Its press ends the edit and reports the text, and its release makes the click, hence Text
  // before Hit.
  ClickButton("HUD/Elsewhere");  // pressing elsewhere ends the edit too
  EXPECT_EQ(field->text, "Zoë ");
  EXPECT_THAT(recorder.calls, ElementsAre("Text:Zoë S", "Text:Zoë ", "Hit"));
}

}  // namespace
}  // namespace tiptoe
