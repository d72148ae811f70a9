// Fuzzes scene loading: reading, checking, templates and building must never crash or hang, and
// checking alone must agree with a real load.
//
// Input: a scene file, then any number of templates, each after a line "=== NAME":
//   {"objects": [{"template": "Door"}]}
//   === Door
//   {"name": "Door", "children": [{"template": "Door"}]}
// The components are those of the scene file tests (tests/platform/scenefile).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/scene.h"
#include "platform/platform_types.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_test_components.h"

namespace {

using namespace tiptoe;

struct Input {
  std::string scene;
  std::map<std::string, std::string> templates;
};

Input Split(std::string_view data) {
  Input input;
  constexpr std::string_view kMarker = "\n=== ";
  std::size_t end = data.find(kMarker);
  input.scene = std::string(data.substr(0, end));
  while (end != std::string_view::npos) {
    const std::size_t nameStart = end + kMarker.size();
    const std::size_t nameEnd = data.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    end = data.find(kMarker, nameEnd);
    const std::string_view text = data.substr(nameEnd + 1, end == std::string_view::npos ? end : end - nameEnd - 1);
    input.templates.emplace(std::string(data.substr(nameStart, nameEnd - nameStart)), std::string(text));
  }
  return input;
}

Engine& TheEngine() {
  static Engine* engine = new Engine();  // one for the whole run, as only one may exist
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LogCapture* quiet = new LogCapture();
  quiet->Clear();
  // Cheap after the first input: the types are registered once.
  RegisterPlatformTypes();
  scenetest::RegisterSceneTestTypes();
  const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  SceneFileOptions options = scenetest::WithTemplates(input.templates);
  options.objectsPerStep = 7;

  const Status checked = ValidateSceneText(input.scene, "scenes/Fuzz.json", options);

  Engine& engine = TheEngine();
  auto scene = std::make_unique<Scene>("Fuzz");
  auto job = SceneFileJob::FromText(input.scene, "scenes/Fuzz.json", options);
  SceneLoadJob::Step step;
  int steps = 0;
  do {
    engine.world().BeginBuilding(*scene);
    step = job->Advance();
    engine.world().EndBuilding();
    if (++steps > 1000000) std::abort();  // a job that never finishes
  } while (step.error.empty() && step.progress < 1.0f);

  // Checking alone must find exactly what a load finds, and a failed load must build nothing.
  if (checked.error() != step.error) std::abort();
  if (!step.error.empty() && !scene->roots().empty()) std::abort();
  return 0;
}
