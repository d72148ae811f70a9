#pragma once
// One scene file on its way into the world, in stages that a background load spreads over frames:
// read and check the description, prepare the components (created unattached, fields set), build
// the objects, then link references and wake the objects.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/handle.h"
#include "platform/scenefile/internal/scene_description.h"

namespace tiptoe {
class Component;
class GameObject;
}  // namespace tiptoe

namespace tiptoe::scenefile {

class Loading {
 public:
  // Reads the scene and its templates and resolves reference paths. Throws SceneFileError.
  Loading(std::string_view text, const std::string& fileName, const TemplateReader& templates);
  // A scene already described (a template checked on its own). Throws SceneFileError.
  explicit Loading(SceneDescription scene);
  ~Loading();
  Loading(const Loading&) = delete;
  Loading& operator=(const Loading&) = delete;

  std::size_t objectCount() const { return objects_.size(); }
  std::size_t preparedCount() const { return prepared_.size(); }
  std::size_t builtCount() const { return built_.size(); }
  const LayerTable& layers() const { return scene_.layers; }

  // Creates the components of up to `count` more objects, unattached and without hooks, and sets
  // their fields. Throws SceneFileError for an asset name nobody knows and, once all are prepared,
  // for a component reference to an object without a component of that type. True when done.
  bool Prepare(std::size_t count);
  // Creates up to `count` more objects, inactive, in the creation scene, with their prepared
  // components. Needs Prepare done. Never fails. True when done.
  bool Build(std::size_t count);
  // Sets every reference, then each object's active flag, roots last: in a live scene that wakes
  // the objects, with every field already set. Needs Build done.
  void Link();
  // The roots built, in file order.
  std::vector<Ref<GameObject>> Roots() const;

 private:
  struct PendingRef {
    RefBase* slot;
    int target;
    const TypeInfo* component;  // nullptr for an object reference
    const Origin* origin;
    RefBase resolved;           // component references, once the components exist
  };

  void Apply(const FieldValue& value, void* address);
  void ResolveComponentRefs();

  SceneDescription scene_;
  std::vector<FlatObject> objects_;
  std::vector<std::vector<std::unique_ptr<Component>>> prepared_;  // per object, until built
  std::vector<PendingRef> refs_;
  std::vector<Ref<GameObject>> built_;
};

}  // namespace tiptoe::scenefile
