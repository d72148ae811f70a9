#pragma once
// Scene and template files to a SceneDescription: every object, component, field value and
// template use is checked here; references are only resolved once the whole scene is known
// (reference_resolver.h).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/internal/json_reading.h"
#include "platform/scenefile/internal/scene_description.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe::scenefile {

class SceneParser {
 public:
  // Templates come from `templates`; without one, a template use is an error.
  explicit SceneParser(TemplateReader templates);

  // Throws SceneFileError with the first problem met.
  SceneDescription ParseScene(std::string_view text, const std::string& fileName);
  // A template alone, as a scene whose one root is an instance of it.
  SceneDescription ParseTemplateAsScene(std::string_view name);

 private:
  struct Template {
    ObjectDesc root;
    int height = 0;             // levels of objects below the root
    std::size_t objects = 0;
  };
  // One file being read.
  struct File {
    Cursor at;
    LayerTable layers;          // what layer names mean in this file
    bool isTemplate = false;    // reference paths are relative to the template's root
    int height = 0;
    std::size_t objects = 0;
  };

  File OpenFile(const std::string& fileName, bool isTemplate);
  SceneDescription Finish(std::vector<ObjectDesc> roots, std::size_t objects);
  const Template& LoadTemplate(std::string_view name, const File* user);
  Template ReadTemplate(const TemplateText& source);

  ObjectDesc ParseObject(const Json& json, File& file, int depth, bool templateRoot);
  ObjectDesc Instantiate(const Json& name, File& file, int depth);
  void ApplyOverride(ObjectDesc& instance, const std::string& key, const Json& value, File& file, int depth);
  bool ApplyObjectProperty(ObjectDesc& target, std::string_view property, const Json& value, File& file);
  void ParseTransform(const Json& json, ObjectDesc& object, File& file);
  void ParseComponents(const Json& json, ObjectDesc& object, File& file, int depth);
  void ParseLayers(const Json& json, File& file);
  int ParseLayer(const Json& json, File& file);
  void Count(File& file, std::size_t objects, int height);

  TemplateReader reader_;
  std::vector<std::string> files_;
  LayerTable layers_;
  std::map<std::string, Template, std::less<>> templates_;
  std::vector<std::string> expanding_;  // the chain of templates being read, to catch cycles
};

}  // namespace tiptoe::scenefile
