#pragma once
// Scene files: the editor's work as data, loaded through the type registry.
//
// A scene file (content/scenes/NAME.json):
//
//   {"scene": "House",
//    "layers": {"12": "Guards"},                       // optional; adds to the default layers
//    "objects": [
//      {"name": "Kitchen", "tag": "Room", "layer": "Interactable", "active": true,
//       "transform": {"position": [0, 0, 4], "rotation": [0, 90, 0], "scale": 1},
//       "components": [{"type": "BoxCollider", "enabled": true, "fields": {"size": [1, 2, 3]}}],
//       "children": [ ...objects... ]}]}
//
// Every key of an object but "name" is optional. Layers are numbers 0…31 or names from the file's
// "layers" table and the defaults (0 Default, 2 Ignore Raycast, 5 UI, 11 Interactable). Rotation
// is Euler degrees; scale is [x, y, z] or one number. Field values follow the field's kind:
// numbers (ints must be integral), true/false, strings, vectors [x, y(, z(, w))], colours
// [r, g, b(, a)] in 0…1 or "#RRGGBB(AA)", enums by name, arrays, records as objects of their
// fields, assets by name, and references by object path ("House/Kitchen/Door1") or null. A
// component reference takes the first component of the field's type on the object at that path.
// References are resolved once the whole scene is known, so they may point forward and at
// inactive objects; a path that two objects share is an error once a reference needs it.
//
// Templates (content/templates/NAME.json) hold one object, with its children and components, and
// may have a "layers" table of their own. An object in a scene (or in another template) uses one:
//
//   {"template": "Door", "name": "Door1", "transform": {"position": [2, 0, 0]},
//    "overrides": {"Hinge/BoxCollider.size": [1, 2, 0.1], "Door.OpenAngle": 90,
//                  "Door.sound.volume": 0.5, "Hinge/active": false, "Handle/name": "Knob"},
//    "components": [...added to the instance's root...], "children": [...added below it...]}
//
// "name", "tag", "layer", "active" and "transform" given directly replace the template root's.
// An override key is [OBJECT PATH "/"] PROPERTY: the path names objects below the instance's root
// by name (none: the root itself) and PROPERTY is one of
//   name | tag | layer | active | transform.position | transform.rotation | transform.scale
//   TYPE.FIELD[.RECORDFIELD…]   the field of the first component named TYPE (exactly) there
// An override replaces the whole value of what it names (an array is replaced, not merged; a
// record field sets that field alone). Overrides apply to the template's own objects, first: then
// come the instance's own name, tag, layer, active flag, transform, components and children.
// Reference paths written in a template are relative to the template's root ("." is the root
// itself, "Hinge/Pin" an object below it), so each instance points at its own parts; those
// written in a scene file, overrides included, are full scene paths.
//
// Before the first object is built, the running engine's layer names (LayerNames) take in the
// scene's table: the defaults plus the tables of the scene and its templates.
//
// Objects are created in file order, depth first: an object before its children, siblings in the
// order written, templates expanded in place. Queries that answer in creation order
// (GameObject::FindGameObjectsWithTag, Object::FindObjectsOfType) therefore answer in that order.
//
// Loading is all or nothing: the whole file and its templates are read and checked before the
// first object is made. Any problem gives one error naming the file, the JSON path in it and what
// was expected ("scenes/House.json: /objects/3/components/1/fields/speed: expected a number, got a
// string"), with line and column for JSON syntax errors, and nothing of the scene is built.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame/scene_manager.h"
#include "platform/log/result.h"
#include "platform/log/validation_report.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;
class Scene;

namespace scenefile {
class Loading;
}

// Layer number (0…31) to name.
using LayerTable = std::map<int, std::string>;

// A template's text and the file name its errors are reported under.
struct TemplateText {
  std::string fileName;
  std::string text;
};
// The template of that name ("Door", "Doors/Wooden"), or nullopt when there is none.
using TemplateReader = std::function<std::optional<TemplateText>(std::string_view name)>;

// Work to do on a scene once its objects exist (a navigation bake, for one): called with the scene
// being built, again and again, until it returns 1; what it returns is its own progress 0…1.
using PostBuildStage = std::function<float(Scene&)>;

struct SceneFileOptions {
  // Templates are read from contentRoot/templates. Empty: the folder above the scene file's folder
  // (content/scenes/House.json → content).
  std::filesystem::path contentRoot;
  // Where templates come from instead of contentRoot (tools, tests).
  TemplateReader templates;
  // Objects prepared, then built, per step of a background load (at least 1).
  std::size_t objectsPerStep = 200;
  // Run in order after the objects are built and linked, before the load reports completion.
  std::vector<PostBuildStage> postBuild;
};

// Limits that keep a broken or hostile file from exhausting the game; beyond them it is an error.
inline constexpr int kMaxSceneDepth = 64;            // levels of objects below a root
inline constexpr std::size_t kMaxSceneObjects = 100000;
inline constexpr std::size_t kMaxTemplateNesting = 32;  // templates used by templates used by…

// Loads a scene file into the scene objects are created in now (World::CreationScene). Objects are
// built inactive and woken only once every field and reference is set, so Awake sees the loaded
// values. Returns the scene file's root objects, in file order. On failure logs the error, returns
// it, and has created nothing. Post-build stages run to completion.
Result<std::vector<GameObject*>> LoadSceneFile(const std::filesystem::path& file, const SceneFileOptions& options = {});
// The same from text; fileName is what errors name.
Result<std::vector<GameObject*>> LoadSceneText(std::string_view text, std::string fileName, const SceneFileOptions& options = {});

// Checks a scene text completely (components are created, unattached and without hooks, to check
// asset names and component references) without building anything: the error a load would give,
// word for word. Needs no running engine.
Status ValidateSceneText(std::string_view text, std::string fileName, const SceneFileOptions& options = {});

// Builds a scene file in steps, for the scene manager: the first Advance reads and checks the
// whole file (a fifth of the progress), then each prepares or builds `objectsPerStep` objects,
// then the references are linked and the post-build stages run, one call each per Advance.
// Reports the first error it meets; nothing has been created then. After completion (or an
// error) Advance keeps returning the final step.
class SceneFileJob : public SceneLoadJob {
 public:
  explicit SceneFileJob(std::filesystem::path file, SceneFileOptions options = {});
  static std::unique_ptr<SceneFileJob> FromText(std::string text, std::string fileName, SceneFileOptions options = {});
  ~SceneFileJob() override;

  Step Advance() override;
  // The root objects once the build is complete; empty before.
  const std::vector<Ref<GameObject>>& roots() const { return roots_; }

 private:
  enum class Phase { Read, Prepare, Build, Stages, Done };

  SceneFileJob(std::optional<std::filesystem::path> file, std::string text, std::string fileName,
               SceneFileOptions options);
  void Read();
  void RunStage();

  std::optional<std::filesystem::path> file_;
  std::string text_;
  std::string fileName_;
  SceneFileOptions options_;
  std::unique_ptr<scenefile::Loading> loading_;
  std::vector<Ref<GameObject>> roots_;
  Phase phase_ = Phase::Read;
  std::size_t stage_ = 0;  // post-build stage under way
  Step last_{0, {}};
};

class SceneFiles {
 public:
  // Makes every content/scenes/NAME.json under contentRoot loadable by name ("NAME") through the
  // scene manager. A name with "..", a leading '/' or characters other than letters, digits,
  // ' ', '_', '-' and '/' is not looked up. Options apply to every load (contentRoot is set).
  static void Install(SceneManager& manager, std::filesystem::path contentRoot, SceneFileOptions options = {});

  // The layers every scene knows.
  static const LayerTable& DefaultLayers();
};

// Checks scene and template files completely without building them. Files under
// contentRoot/templates are checked as templates, any other as scenes. No files: every .json under
// contentRoot/scenes and contentRoot/templates. Reports every file checked and one problem per
// failing file, in order; with neither folder, that one problem and nothing checked.
ValidationReport ValidateFiles(const std::filesystem::path& contentRoot,
                               const std::vector<std::filesystem::path>& files = {});

// Whether a scene or template name may be looked up as a file (see SceneFiles::Install).
bool IsSafeContentName(std::string_view name);

}  // namespace tiptoe
