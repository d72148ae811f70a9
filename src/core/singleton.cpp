/*
 * Wraps a singleton's content template in a one-object scene text and loads that, so the template
 * goes through the ordinary scene loader; a run without content, a missing template or a failed
 * load ends in a bare object.
 */
#include "core/singleton.h"

#include <filesystem>

#include "platform/scenefile/scene_file.h"

namespace tiptoe {

GameObject* CreateSingletonObject(const std::string& typeName) {
  const std::string name = "(singleton) " + typeName;
  const std::filesystem::path& content = Engine::Current().contentDirectory();
  std::error_code ignored;
  if (!content.empty() && std::filesystem::is_regular_file(content / "templates" / (typeName + ".json"), ignored)) {
    // Type names are identifiers, so they need no escaping in the scene text.
    const std::string scene = R"({"scene": ")" + name + R"(", "objects": [{"template": ")" + typeName +
                              R"(", "name": ")" + name + R"("}]})";
    SceneFileOptions options;
    options.contentRoot = content;
    Result<std::vector<GameObject*>> built = LoadSceneText(scene, "templates/" + typeName + ".json", options);
    // Exactly one object must come out. Singleton adds the component itself if the object lacks
    // it.
    if (built.ok() && built->size() == 1) return built->front();
  }
  return GameObject::Create(name);
}

}  // namespace tiptoe
