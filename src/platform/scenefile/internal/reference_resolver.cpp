/*
 * Turns the tree of described objects into a flat list and replaces the paths in references with
 * indices into that list. Flatten must run first, because ResolveReferences looks paths up among
 * the flattened objects and stores positions from that list in FieldValue::target. Both work on
 * the description alone, so path errors surface before a component or object is created.
 */
#include "platform/log/check.h"
#include "platform/scenefile/internal/reference_resolver.h"

#include <string_view>
#include <unordered_map>

#include "platform/scenefile/internal/json_reading.h"

namespace tiptoe::scenefile {
namespace {

// Maps each path to the first object that has it and to how many share it. The keys are views of
// the FlatObject paths, so the list must outlive the resolver and stay unchanged while it is in
// use.
class Resolver {
 public:
  Resolver(const SceneDescription& scene, const std::vector<FlatObject>& objects) : scene_(scene), objects_(objects) {
    byPath_.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // A repeated path keeps its first index and only raises the count: two "Door" children of
      // "House" give one entry "House/Door" with count 2. That is an error only if a reference
      // names it.
      auto [it, inserted] = byPath_.try_emplace(objects[i].path, Entry{static_cast<int>(i), 0});
      ++it->second.count;
    }
  }

  void Walk(FieldValue& value, int owner) {
    switch (value.type->kind) {
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        if (!value.isNull) Resolve(value, owner);
        break;
      case FieldKind::Array:
        for (FieldValue& item : value.items) Walk(item, owner);
        break;
      case FieldKind::Record:
        // Only fields that were given are listed, so references left at their defaults are not
        // visited.
        for (FieldSetting& s : value.fields) Walk(s.value, owner);
        break;
      default: break;
    }
  }

 private:
  struct Entry {
    int index;
    int count;
  };

  void Resolve(FieldValue& value, int owner) {
    std::string path = value.text;
    if (value.anchorUp >= 0) {
      int anchor = owner;
      // Climbs from the owning object to the path's start. With owner "House/Kitchen/Door1",
      // anchorUp 1 and text "Lamp", the anchor is "House/Kitchen" and the path becomes
      // "House/Kitchen/Lamp"; the text "." names the anchor itself.
      for (int up = 0; up < value.anchorUp; ++up) anchor = objects_[static_cast<std::size_t>(anchor)].parent;
      TIPTOE_VERIFY(anchor >= 0, "a template's references start inside the template");
      const std::string& anchorPath = objects_[static_cast<std::size_t>(anchor)].path;
      path = value.text == "." ? anchorPath : anchorPath + "/" + value.text;
    }
    const std::string shown = value.anchorUp >= 0 ? "'" + value.text + "' (" + path + ")" : "'" + path + "'";
    const auto it = byPath_.find(path);
    if (it == byPath_.end()) throw SceneFileError(scene_.Where(value.origin, "no object at path " + shown));
    if (it->second.count > 1) {
      throw SceneFileError(scene_.Where(value.origin, "the path " + shown + " is shared by " +
                                                          std::to_string(it->second.count) +
                                                          " objects; a reference needs a unique path"));
    }
    value.target = it->second.index;
  }

  const SceneDescription& scene_;
  const std::vector<FlatObject>& objects_;
  std::unordered_map<std::string_view, Entry> byPath_;
};

}  // namespace

std::string SceneDescription::Where(const Origin& origin, std::string_view what) const {
  return Located(files[static_cast<std::size_t>(origin.file)], origin.pointer, what);
}

std::vector<FlatObject> Flatten(SceneDescription& scene) {
  std::vector<FlatObject> objects;
  objects.reserve(scene.objectCount);
  // Depth first with an explicit stack, so deep scenes cost no recursion.
  struct Pending {
    // Points into the description, so its roots and children vectors must not grow or move while
    // the flat list is in use.
    ObjectDesc* desc;
    int parent;
  };
  std::vector<Pending> stack;
  // Pushed in reverse so that the stack pops siblings in file order; the same holds for the
  // children below.
  for (auto it = scene.roots.rbegin(); it != scene.roots.rend(); ++it) stack.push_back({&*it, -1});
  while (!stack.empty()) {
    const Pending next = stack.back();
    stack.pop_back();
    const int index = static_cast<int>(objects.size());
    std::string path = next.parent < 0 ? next.desc->name : objects[static_cast<std::size_t>(next.parent)].path + "/" + next.desc->name;
    objects.push_back({next.desc, next.parent, std::move(path)});
    auto& children = next.desc->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&*it, index});
  }
  return objects;
}

void ResolveReferences(const SceneDescription& scene, const std::vector<FlatObject>& objects) {
  Resolver resolver(scene, objects);
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (ComponentDesc& component : objects[i].desc->components)
      for (FieldSetting& setting : component.fields) resolver.Walk(setting.value, static_cast<int>(i));
}

}  // namespace tiptoe::scenefile
