/*
 * Builds a Recording from a live run: SetUpOfStart takes the setup from the boot plan, and
 * RunRecorder turns each input into an event. The input methods all end in Add, which stamps the
 * engine's current frame count and appends, so events stand in call order. Asking for the
 * recording gives a copy, and recording can go on afterwards.
 */
#include "testing/run_recorder.h"

#include <fstream>
#include <sstream>

#include "platform/json/json.h"
#include "platform/settings/setting_value.h"
#include "platform/storage/data_directory.h"

namespace tiptoe {
namespace {

// The store's file as it is on disk: an object of texts and whole numbers (anything else the
// store itself would have refused).
std::vector<std::pair<std::string, std::string>> StoredValues(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> values;
  std::ifstream in(file, std::ios::binary);
  if (!in) return values;
  std::stringstream text;
  text << in.rdbuf();
  Result<Json> parsed = ParseJson(text.str());
  // A file that is missing, malformed or not an object gives no values rather than an error.
  if (!parsed.ok() || !parsed.value().is_object()) return values;
  for (const auto& [key, value] : parsed.value().members()) {
    if (value.is_string()) values.emplace_back(key, value.as_string());
    else if (value.kind() == JsonKind::Integer) values.emplace_back(key, std::to_string(value.as_int64()));
  }
  return values;
}

// A setting's value as the environment would give it.
std::string EnvironmentText(const SettingValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return FormatSettingValue(value);
}

}  // namespace

RunSetup SetUpOfStart(const BootPlan& plan) {
  RunSetup setup;
  setup.scene = plan.firstScene;
  setup.prefs = StoredValues(plan.dataDir / kPrefsFileName);
  for (const SettingEntry& entry : plan.settings.Entries()) {
    const std::string& key = entry.definition.key;
    // Defaults are left out because the setup lists only what differs in source from them; secret
    // settings are kept out of the recording.
    if (entry.source == SettingSource::Default || entry.definition.secret) continue;
    // The first scene is already in `setup.scene`, and Replay is given its own data directory.
    if (key == "data_dir" || key == "content_dir" || key == "first_scene") continue;
    setup.settings.emplace_back(key, EnvironmentText(entry.value));
  }
  return setup;
}

RunRecorder::RunRecorder(Engine& engine, RunSetup setup) : engine_(engine) { recording_.setup = std::move(setup); }

void RunRecorder::Add(InputEvent event) {
  // Overwrites whatever frame the event carried; InputEvent::Of leaves it at 0.
  event.frame = engine_.time().frameCount;
  recording_.events.push_back(std::move(event));
}

void RunRecorder::Pointer(Vector2 position, bool held) {
  Add(InputEvent::Of(InputEvent::Kind::Pointer, position, 0, held));
}

void RunRecorder::MouseButton(int button, bool held) {
  Add(InputEvent::Of(InputEvent::Kind::MouseButton, {0, 0}, button, held));
}

void RunRecorder::KeyState(Key key, bool held) {
  Add(InputEvent::Of(InputEvent::Kind::Key, {0, 0}, static_cast<int>(key), held));
}

void RunRecorder::Text(std::string_view utf8) {
  if (utf8.empty()) return;
  InputEvent e = InputEvent::Of(InputEvent::Kind::Text);
  e.text = std::string(utf8);
  Add(std::move(e));
}

void RunRecorder::Move(Vector2 axis) {
  // The axis is a state that holds until it changes, so a repeat adds nothing.
  if (axis == move_) return;
  move_ = axis;
  Add(InputEvent::Of(InputEvent::Kind::Move, axis));
}

void RunRecorder::Look(Vector2 delta) {
  // Look is a delta, so equal ones in a row are each kept and only zero is dropped.
  if (delta != Vector2{0, 0}) Add(InputEvent::Of(InputEvent::Kind::Look, delta));
}

void RunRecorder::Screen(int width, int height) {
  const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
  if (size == screen_) return;
  screen_ = size;
  Add(InputEvent::Of(InputEvent::Kind::Screen, size));
}

Recording RunRecorder::recording() const {
  Recording r = recording_;
  // The stored recording has no frame count of its own; it is filled in at each call.
  r.frames = engine_.time().frameCount;
  return r;
}

}  // namespace tiptoe
