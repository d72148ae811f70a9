/*
 * Carries a described scene through Prepare, Build and Link, which must run in that order. The
 * index of an object in objects_ identifies it throughout: prepared_ and built_ use the same
 * positions, and so do parents and reference targets. Prepare and Build continue from the current
 * length of their vector, so repeated calls with a small count do the work in slices. References
 * are collected in refs_ while fields are applied and are written only in Link, once the objects
 * they name exist.
 */
#include "platform/log/check.h"
#include "platform/scenefile/internal/scene_loading.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/scenefile/internal/json_reading.h"
#include "platform/scenefile/internal/reference_resolver.h"
#include "platform/scenefile/internal/scene_parser.h"

namespace tiptoe::scenefile {

Loading::Loading(std::string_view text, const std::string& fileName, const TemplateReader& templates)
    : Loading(SceneParser(templates).ParseScene(text, fileName)) {}

// The description is moved into scene_ before flattening, because objects_ and the origins in
// refs_ point into it.
Loading::Loading(SceneDescription scene) : scene_(std::move(scene)) {
  objects_ = Flatten(scene_);
  ResolveReferences(scene_, objects_);
  prepared_.reserve(objects_.size());
  built_.reserve(objects_.size());
}

Loading::~Loading() = default;

bool Loading::Prepare(std::size_t count) {
  // The last slice is cut short: with 10 objects, 8 of them prepared and a count of 5, this call
  // stops at 10.
  const std::size_t end = std::min(objects_.size(), prepared_.size() + count);
  while (prepared_.size() < end) {
    const ObjectDesc& desc = *objects_[prepared_.size()].desc;
    std::vector<std::unique_ptr<Component>> components;
    components.reserve(desc.components.size());
    for (const ComponentDesc& c : desc.components) {
      components.push_back(c.type->create());
      // The field's address function receives a Component pointer passed as void*, whatever the
      // concrete type is.
      void* owner = static_cast<Component*>(components.back().get());
      for (const FieldSetting& s : c.fields) Apply(s.value, s.field->address(owner));
    }
    prepared_.push_back(std::move(components));
  }
  if (prepared_.size() < objects_.size()) return false;
  // Has to wait for the last object, since a reference may name an object that comes later in the
  // list than its owner.
  ResolveComponentRefs();
  return true;
}

// Writes one value to the memory of a field, recursing into arrays and records. References are the
// exception: their slot is emptied and noted for Link, so the component must stay at its address
// until then.
void Loading::Apply(const FieldValue& value, void* address) {
  const FieldType& type = *value.type;
  switch (type.kind) {
    case FieldKind::Bool: *static_cast<bool*>(address) = value.boolean; break;
    case FieldKind::Int: *static_cast<int*>(address) = value.integer; break;
    case FieldKind::Float: *static_cast<float*>(address) = value.number[0]; break;
    case FieldKind::String: *static_cast<std::string*>(address) = value.text; break;
    case FieldKind::Vector2: *static_cast<Vector2*>(address) = {value.number[0], value.number[1]}; break;
    case FieldKind::Vector3: *static_cast<Vector3*>(address) = {value.number[0], value.number[1], value.number[2]}; break;
    case FieldKind::Vector4:
      *static_cast<Vector4*>(address) = {value.number[0], value.number[1], value.number[2], value.number[3]};
      break;
    case FieldKind::Color:
      *static_cast<Color*>(address) = {value.number[0], value.number[1], value.number[2], value.number[3]};
      break;
    case FieldKind::Enum: type.setEnum(address, value.integer); break;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      auto* slot = static_cast<RefBase*>(address);
      // Clears whatever the component's creation put there, so a reference written as null ends up
      // empty.
      slot->Reset();
      if (!value.isNull)
        refs_.push_back({slot, value.target, type.kind == FieldKind::ComponentRef ? type.component() : nullptr,
                         &value.origin, RefBase()});
      break;
    }
    case FieldKind::Asset:
      if (!type.setAsset(address, value.text)) {
        const std::string kind = type.assetKind.empty() ? "asset" : type.assetKind;
        throw SceneFileError(scene_.Where(value.origin, "no " + kind + " named '" + value.text + "'"));
      }
      break;
    case FieldKind::Array:
      // Resized once, before the address of an element is taken. Reference elements leave their
      // address in refs_, and a later resize could invalidate it.
      type.array.resize(address, value.items.size());
      for (std::size_t i = 0; i < value.items.size(); ++i) Apply(value.items[i], type.array.at(address, i));
      break;
    case FieldKind::Record:
      // Record fields that were not given keep the values they had when the component was created.
      for (const FieldSetting& s : value.fields) Apply(s.value, s.field->address(address));
      break;
  }
}

// Picks the first component on the target, in listed order, that is an instance of the wanted
// type. Object references carry no component type and are skipped here. Failing at this stage
// means no object has been built yet.
void Loading::ResolveComponentRefs() {
  for (PendingRef& ref : refs_) {
    if (!ref.component) continue;
    for (const auto& c : prepared_[static_cast<std::size_t>(ref.target)])
      if (ref.component->isInstance(c.get())) {
        ref.resolved = RefBase(c.get());
        break;
      }
    // A generation of 0 marks a reference that is still empty, so no component matched.
    if (!ref.resolved.Id().generation) {
      throw SceneFileError(scene_.Where(*ref.origin, "'" + objects_[static_cast<std::size_t>(ref.target)].path + "' has no " +
                                                         ref.component->name + " component"));
    }
  }
}

bool Loading::Build(std::size_t count) {
  TIPTOE_VERIFY(prepared_.size() == objects_.size(), "components are prepared before objects are built");
  const std::size_t end = std::min(objects_.size(), built_.size() + count);
  while (built_.size() < end) {
    const std::size_t i = built_.size();
    const FlatObject& flat = objects_[i];
    const ObjectDesc& desc = *flat.desc;
    GameObject* object = GameObject::Create(desc.name);
    // Inactive until linked: in a live scene, components would otherwise wake before their fields are set.
    object->SetActive(false);
    Transform& transform = object->transform();
    // Parents come earlier in the list, so the parent's entry in built_ already exists.
    if (flat.parent >= 0) transform.SetParent(&built_[static_cast<std::size_t>(flat.parent)]->transform(), false);
    object->SetTag(desc.tag);
    object->SetLayer(desc.layer);
    transform.SetLocalPosition(desc.position);
    transform.SetLocalEulerAngles(desc.rotation);
    transform.SetLocalScale(desc.scale);
    for (std::size_t k = 0; k < desc.components.size(); ++k) {
      // Moves the component out but leaves prepared_ at its full length, which the check at the
      // top of the next Build call relies on.
      Component* c = object->AddComponent(std::move(prepared_[i][k]), *desc.components[k].type);
      if (!desc.components[k].enabled) c->SetEnabled(false);
    }
    built_.push_back(object);
  }
  return built_.size() == objects_.size();
}

void Loading::Link() {
  TIPTOE_VERIFY(built_.size() == objects_.size(), "objects are built before they are linked");
  // Component references were resolved during preparation; object references are turned from an
  // index into the built object only now.
  for (PendingRef& ref : refs_) *ref.slot = ref.component ? ref.resolved : RefBase(built_[static_cast<std::size_t>(ref.target)].Get());
  // Children first, while their roots are still inactive, so nothing wakes before the roots do.
  for (std::size_t i = objects_.size(); i-- > 0;)
    if (objects_[i].parent >= 0) built_[i]->SetActive(objects_[i].desc->active);
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].parent < 0) built_[i]->SetActive(objects_[i].desc->active);
  // Only emptied pointers are left here, as Build handed the components to their objects.
  prepared_.clear();
}

// Indexes built_ by object position, so it needs a finished Build.
std::vector<Ref<GameObject>> Loading::Roots() const {
  std::vector<Ref<GameObject>> roots;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].parent < 0) roots.push_back(built_[i]);
  return roots;
}

}  // namespace tiptoe::scenefile
