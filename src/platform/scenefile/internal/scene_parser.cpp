/*
 * Reads a scene or template file into a SceneDescription, stopping at the first fault with a
 * SceneFileError that names the place. ParseObject does the main work and calls itself for
 * children; for an instance it goes through Instantiate and LoadTemplate, which may read another
 * file and so come back to ParseObject. Each open file has its own File with cursor, layer names
 * and object totals, while the file list, merged layers, template cache and stack of templates
 * being read are shared by the whole parse. Finish copies the shared results into the description.
 */
#include "platform/scenefile/internal/scene_parser.h"

#include <algorithm>

#include "platform/scenefile/internal/field_values.h"

namespace tiptoe::scenefile {
namespace {

constexpr const char* kObjectKeys = "name, tag, layer, active, transform, components, children, template, overrides";
constexpr const char* kOverrideProperties =
    "name, tag, layer, active, transform.position, transform.rotation, transform.scale or Component.field";

std::string ParseName(const Json& json, Cursor& at) {
  if (!json.is_string()) at.Expected("a name", json);
  std::string name = json.get<std::string>();
  if (name.empty()) at.Fail("an object's name can't be empty");
  // Paths separate names with '/', so a name holding one could never be referred to.
  if (name.find('/') != std::string::npos) at.Fail("an object's name can't contain '/' (got \"" + name + "\")");
  return name;
}

// Gives at least one part, even for empty text, so callers may use the first without a check.
// Neighbouring separators give empty parts: "a//b" becomes "a", "" and "b". The parts are views
// into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

FieldSetting NewSetting(const FieldInfo* field) {
  FieldSetting setting;
  setting.field = field;
  setting.value.type = field->type;
  return setting;
}

std::string KnownLayers(const LayerTable& layers) {
  std::string names;
  for (const auto& [number, name] : layers) names += (names.empty() ? "" : ", ") + std::to_string(number) + " " + name;
  return names;
}

// The object an override's path names below an instance's root; `below` counts its levels.
ObjectDesc& FindOverrideTarget(ObjectDesc& instance, std::string_view path, Cursor& at, int& below) {
  ObjectDesc* target = &instance;
  for (std::string_view name : Split(path, '/')) {
    // Compares direct children only, one level per name: "Kitchen/Door" looks for "Kitchen" under
    // the instance, then "Door" under that, and raises `below` by 2.
    auto named = [&](const ObjectDesc& c) { return c.name == name; };
    const auto count = std::count_if(target->children.begin(), target->children.end(), named);
    std::string where = "'";
    where += name;
    where += "' below '" + target->name + "'";
    if (count == 0) at.Fail("the template has no object " + where);
    if (count > 1)
      at.Fail("the template has " + std::to_string(count) + " objects " + where + "; an override needs a unique path");
    target = &*std::find_if(target->children.begin(), target->children.end(), named);
    ++below;
  }
  return *target;
}

// TYPE.FIELD[.RECORDFIELD…] of the first TYPE component on the target.
void OverrideField(ObjectDesc& target, std::string_view property, const Json& value, Cursor& at, int anchorUp) {
  // The first dot ends the type name, and the rest is a chain of field names: "Mover.limits.max"
  // gives the type "Mover" and the names "limits" and "max". The valid transform properties were
  // handled by the caller, so one that arrives here is misspelled and must not be taken for a
  // component.
  const std::size_t dot = property.find('.');
  if (dot == std::string_view::npos || property.starts_with("transform."))
    at.Fail("unknown override '" + std::string(property) + "' (expected " + kOverrideProperties + ")");
  const std::string typeName(property.substr(0, dot));
  auto component = std::find_if(target.components.begin(), target.components.end(),
                                [&](const ComponentDesc& c) { return c.type->name == typeName; });
  if (component == target.components.end()) at.Fail("'" + target.name + "' has no " + typeName + " component");

  const std::vector<std::string_view> names = Split(property.substr(dot + 1), '.');
  // `settings` and `field` move down together: `settings` is the list that `field` belongs in. For
  // "limits" and "max", the loop runs once, finds the setting of "limits", steps into its record's
  // fields and makes "max" the current field. The value is then stored in that inner list, so
  // other fields of the record that the template set are kept.
  std::vector<FieldSetting>* settings = &component->fields;
  const FieldInfo* field = component->type->FindField(names[0]);
  if (!field)
    at.Fail(typeName + " has no field '" + std::string(names[0]) + "' (its fields: " + ComponentFieldNames(*component->type) + ")");
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (field->type->kind != FieldKind::Record)
      at.Fail("'" + field->name + "' is not a record, so it has no field '" + std::string(names[i]) + "'");
    auto setting = std::find_if(settings->begin(), settings->end(), [&](const FieldSetting& s) { return s.field == field; });
    // The template may not have set this record at all. An empty setting is added to hold the
    // nested field, and the fields not listed in it keep their defaults when the component is
    // prepared.
    if (setting == settings->end()) setting = settings->insert(settings->end(), NewSetting(field));
    const FieldType& record = *field->type;
    settings = &setting->value.fields;
    field = FindRecordField(record, names[i]);
    if (!field)
      at.Fail(record.typeName + " has no field '" + std::string(names[i]) + "' (its fields: " + RecordFieldNames(record) + ")");
  }
  // Replaces the template's setting of the same field if there is one, which is what makes the
  // override win.
  SetField(*settings, field, ParseFieldValue(value, *field->type, at, anchorUp));
}

}  // namespace

SceneParser::SceneParser(TemplateReader templates)
    : reader_(std::move(templates)), layers_(SceneFiles::DefaultLayers()) {}

SceneParser::File SceneParser::OpenFile(const std::string& fileName, bool isTemplate) {
  File file;
  // Taken before the name is added, so it is the index the name gets in files_: 0 for the first
  // file opened. Origins use it later to find the file name again.
  file.at.file = static_cast<int>(files_.size());
  file.at.fileName = fileName;
  // Each file starts from the default layers and adds its own, so layer names declared in another
  // file can't be used here without declaring them again.
  file.layers = SceneFiles::DefaultLayers();
  file.isTemplate = isTemplate;
  files_.push_back(fileName);
  return file;
}

SceneDescription SceneParser::Finish(std::vector<ObjectDesc> roots, std::size_t objects) {
  SceneDescription scene;
  scene.files = files_;
  // Holds the declarations of every file read, unlike a File's own table.
  scene.layers = layers_;
  scene.roots = std::move(roots);
  scene.objectCount = objects;
  return scene;
}

SceneDescription SceneParser::ParseScene(std::string_view text, const std::string& fileName) {
  File file = OpenFile(fileName, false);
  const Json json = ParseJson(text, fileName);
  if (!json.is_object()) file.at.Expected("an object with \"objects\"", json);
  // Layers are read ahead of the other keys, because objects may use layer names and the loop
  // below could meet "objects" first. The loop then skips the key.
  if (auto it = json.find("layers"); it != json.end()) {
    auto scope = file.at.path.Key("layers");
    ParseLayers(*it, file);
  }
  std::string name;
  std::vector<ObjectDesc> roots;
  for (const auto& [key, value] : json.items()) {
    auto scope = file.at.path.Key(key);
    if (key == "scene") {
      if (!value.is_string()) file.at.Expected("the scene's name", value);
      name = value.get<std::string>();
    } else if (key == "objects") {
      if (!value.is_array()) file.at.Expected("an array of objects", value);
      for (std::size_t i = 0; i < value.size(); ++i) {
        auto index = file.at.path.Index(i);
        roots.push_back(ParseObject(value[i], file, 0, false));
      }
    } else if (key != "layers") {
      file.at.Fail("unknown key '" + key + "' (a scene file takes scene, layers, objects)");
    }
  }
  SceneDescription scene = Finish(std::move(roots), file.objects);
  scene.name = std::move(name);
  return scene;
}

SceneDescription SceneParser::ParseTemplateAsScene(std::string_view name) {
  // With no user there is no place to add to errors, so they are reported as they are.
  const Template& t = LoadTemplate(name, nullptr);
  // The root is copied, as the original stays in the template cache.
  std::vector<ObjectDesc> roots{t.root};
  return Finish(std::move(roots), t.objects);
}

// Each template is read once and then served from the cache, which it enters only when it has been
// read completely. One that is still being read is therefore found in expanding_ instead, and that
// is how a cycle shows. The returned root belongs to the cache, so callers must copy it before
// changing it.
const SceneParser::Template& SceneParser::LoadTemplate(std::string_view name, const File* user) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  auto fail = [&](const std::string& what) {
    if (user) user->at.Fail(what);
    throw SceneFileError(what);
  };
  // If A uses B and B uses A, expanding_ holds A and B when A is asked for again, and the message
  // reads "A -> B -> A".
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
    std::string chain;
    for (const std::string& t : expanding_) chain += t + " -> ";
    fail("template cycle: " + chain + std::string(name));
  }
  if (expanding_.size() >= kMaxTemplateNesting)
    fail("templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
  std::optional<TemplateText> source = reader_ ? reader_(name) : std::nullopt;
  if (!source) fail("no template named '" + std::string(name) + "'");
  // Entered before reading, so that templates used inside this one see it as being expanded. Both
  // the normal path and the error path below take it off again.
  expanding_.emplace_back(name);
  try {
    Template t = ReadTemplate(*source);
    expanding_.pop_back();
    return templates_.emplace(std::string(name), std::move(t)).first->second;
  } catch (const SceneFileError& e) {
    expanding_.pop_back();
    if (!user) throw;
    // Say which use led here, as the same template serves many scenes.
    const std::string& path = user->at.path.str();
    // Each level of nesting adds a line while the error travels outwards. For a fault in B, used
    // by A, used by a scene, the message gives the fault first, then where A uses B, then where
    // the scene uses A.
    throw SceneFileError(std::string(e.what()) + "\n  (template '" + std::string(name) + "' used at " +
                         user->at.fileName + (path.empty() ? "" : ": " + path) + ")");
  }
}

SceneParser::Template SceneParser::ReadTemplate(const TemplateText& source) {
  File file = OpenFile(source.fileName, true);
  const Json json = ParseJson(source.text, source.fileName);
  if (!json.is_object()) file.at.Expected("an object (the template's root)", json);
  if (auto it = json.find("layers"); it != json.end()) {
    auto scope = file.at.path.Key("layers");
    ParseLayers(*it, file);
  }
  Template t;
  // Starts again at depth 0, so depths inside a template are measured from its own root. The last
  // argument lets this object carry the "layers" key already read above.
  t.root = ParseObject(json, file, 0, true);
  // Height and object total are kept so that each later use can be checked against the limits
  // without walking the tree. Both include the templates nested inside.
  t.height = file.height;
  t.objects = file.objects;
  return t;
}

// Adds objects to the file's total and records the deepest level seen, then checks both limits.
// `height` is the level, below the root, of the deepest object being added.
void SceneParser::Count(File& file, std::size_t objects, int height) {
  file.objects += objects;
  file.height = std::max(file.height, height);
  if (height > kMaxSceneDepth)
    file.at.Fail("objects nest deeper than " + std::to_string(kMaxSceneDepth) + " levels below their root");
  if (file.objects > kMaxSceneObjects)
    file.at.Fail("more than " + std::to_string(kMaxSceneObjects) + " objects");
}

// The order decides who wins: the template's content first, then the overrides, then the object's
// own keys. A "name" key on the instance therefore beats an override of "name". Overrides can't
// reach children or components listed on the same instance, as those are appended afterwards.
ObjectDesc SceneParser::ParseObject(const Json& json, File& file, int depth, bool templateRoot) {
  if (!json.is_object()) file.at.Expected("an object", json);
  ObjectDesc object;
  const auto templateKey = json.find("template");
  const bool instance = templateKey != json.end();
  if (instance) {
    {
      auto scope = file.at.path.Key("template");
      object = Instantiate(*templateKey, file, depth);
    }
    if (auto overrides = json.find("overrides"); overrides != json.end()) {
      auto scope = file.at.path.Key("overrides");
      if (!overrides->is_object()) file.at.Expected("an object of overrides", *overrides);
      for (const auto& [key, value] : overrides->items()) {
        auto keyScope = file.at.path.Key(key);
        ApplyOverride(object, key, value, file, depth);
      }
    }
  } else {
    // A plain object counts as one; an instance was counted with all its objects in Instantiate.
    Count(file, 1, depth);
    // Only plain objects need the key, since an instance starts with the name of its template's
    // root.
    if (!json.contains("name")) file.at.Fail("an object needs a \"name\"");
  }
  for (const auto& [key, value] : json.items()) {
    auto scope = file.at.path.Key(key);
    // Handles the keys that objects and overrides have in common; false means the key is not one
    // of them.
    if (ApplyObjectProperty(object, key, value, file)) continue;
    if (key == "transform") {
      ParseTransform(value, object, file);
    } else if (key == "components") {
      ParseComponents(value, object, file, depth);
    } else if (key == "children") {
      if (!value.is_array()) file.at.Expected("an array of objects", value);
      for (std::size_t i = 0; i < value.size(); ++i) {
        auto index = file.at.path.Index(i);
        object.children.push_back(ParseObject(value[i], file, depth + 1, false));
      }
    } else if (!(instance && (key == "template" || key == "overrides")) && !(templateRoot && key == "layers")) {
      // Apart from misspelled keys, this catches "overrides" on an object without "template", and
      // "layers" anywhere but on a template's root.
      file.at.Fail("unknown key '" + key + "' (an object takes " + kObjectKeys + ")");
    }
  }
  return object;
}

ObjectDesc SceneParser::Instantiate(const Json& name, File& file, int depth) {
  if (!name.is_string()) file.at.Expected("a template name", name);
  const std::string& text = name.get_ref<const std::string&>();
  if (!IsSafeContentName(text))
    file.at.Fail("'" + text + "' is not a template name (letters, digits, ' ', '_', '-', and '/' between folders)");
  const Template& t = LoadTemplate(text, &file);
  // Counted before the copy, so templates that multiply each other hit the object limit before the
  // tree is copied. A template of height 2 used at depth 3 reaches level 5.
  Count(file, t.objects, depth + t.height);
  return t.root;
}

bool SceneParser::ApplyObjectProperty(ObjectDesc& target, std::string_view property, const Json& value, File& file) {
  if (property == "name") {
    target.name = ParseName(value, file.at);
  } else if (property == "tag") {
    if (!value.is_string()) file.at.Expected("a tag", value);
    target.tag = value.get<std::string>();
  } else if (property == "layer") {
    // Layer names are looked up in the table of the file being read, so an override uses the names
    // of the file that writes it, not those of the template it changes.
    target.layer = ParseLayer(value, file);
  } else if (property == "active") {
    if (!value.is_boolean()) file.at.Expected("true or false", value);
    target.active = value.get<bool>();
  } else {
    return false;
  }
  return true;
}

void SceneParser::ApplyOverride(ObjectDesc& instance, const std::string& key, const Json& value, File& file, int depth) {
  // Object names can't contain '/', so the last one always ends the path:
  // "Kitchen/Lamp/transform.position" gives the object path "Kitchen/Lamp" and the property
  // "transform.position". Without a slash the property belongs to the instance itself.
  const std::size_t slash = key.rfind('/');
  const std::string_view property = slash == std::string::npos ? std::string_view(key) : std::string_view(key).substr(slash + 1);
  int below = 0;
  ObjectDesc& target = slash == std::string::npos ? instance : FindOverrideTarget(instance, std::string_view(key).substr(0, slash), file.at, below);
  if (ApplyObjectProperty(target, property, value, file)) return;
  if (property == "transform.position") {
    target.position = ParsePosition(value, file.at);
  } else if (property == "transform.rotation") {
    target.rotation = ParseVector3(value, file.at);
  } else if (property == "transform.scale") {
    target.scale = ParseScale(value, file.at);
  } else {
    // References in a template start at the root of the template that writes them. For an instance
    // at depth 1 and a target 2 levels below it, that root is 3 parents up from the target. In a
    // scene file, -1 makes them start at the scene root.
    OverrideField(target, property, value, file.at, file.isTemplate ? depth + below : -1);
  }
}

void SceneParser::ParseTransform(const Json& json, ObjectDesc& object, File& file) {
  if (!json.is_object()) file.at.Expected("an object with position, rotation and scale", json);
  // Parts that are not given keep their current value, which for an instance is the template's,
  // possibly already overridden.
  for (const auto& [key, value] : json.items()) {
    auto scope = file.at.path.Key(key);
    if (key == "position") object.position = ParsePosition(value, file.at);
    else if (key == "rotation") object.rotation = ParseVector3(value, file.at);
    else if (key == "scale") object.scale = ParseScale(value, file.at);
    else file.at.Fail("unknown key '" + key + "' (a transform takes position, rotation, scale)");
  }
}

void SceneParser::ParseComponents(const Json& json, ObjectDesc& object, File& file, int depth) {
  if (!json.is_array()) file.at.Expected("an array of components", json);
  for (std::size_t i = 0; i < json.size(); ++i) {
    auto index = file.at.path.Index(i);
    const Json& entry = json[i];
    if (!entry.is_object()) file.at.Expected("a component ({\"type\": …, \"fields\": {…}})", entry);
    // Looked up before the other keys, since "fields" can't be checked without the type and may
    // come first in the loop below.
    const auto type = entry.find("type");
    if (type == entry.end()) file.at.Fail("a component needs a \"type\"");
    ComponentDesc component;
    {
      auto scope = file.at.path.Key("type");
      if (!type->is_string()) file.at.Expected("a component type name", *type);
      component.type = TypeRegistry::Find(type->get_ref<const std::string&>());
      if (!component.type) file.at.Fail("unknown component type '" + type->get<std::string>() + "'");
      if (!component.type->create)
        file.at.Fail(component.type->name + " can't be created from a scene file (it is abstract or needs arguments)");
    }
    for (const auto& [key, value] : entry.items()) {
      auto scope = file.at.path.Key(key);
      if (key == "fields") {
        // The object at `depth` is that many parents below the template's root, so this is how far
        // its references climb.
        ParseComponentFields(value, *component.type, component.fields, file.at, file.isTemplate ? depth : -1);
      } else if (key == "enabled") {
        if (!value.is_boolean()) file.at.Expected("true or false", value);
        component.enabled = value.get<bool>();
      } else if (key != "type") {
        file.at.Fail("unknown key '" + key + "' (a component takes type, enabled, fields)");
      }
    }
    // Appended, so components listed on an instance are added to those of the template rather than
    // replacing them.
    object.components.push_back(std::move(component));
  }
}

void SceneParser::ParseLayers(const Json& json, File& file) {
  if (!json.is_object()) file.at.Expected("an object of layer numbers to names", json);
  for (const auto& [key, value] : json.items()) {
    auto scope = file.at.path.Key(key);
    // Two digits at most keep the conversion from overflowing, and signs or spaces are refused.
    // "07" is accepted as 7, while "007" is not.
    const bool digits = !key.empty() && key.size() <= 2 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int number = digits ? std::stoi(key) : -1;
    if (number < 0 || number > 31) file.at.Fail("layer numbers are 0…31, got '" + key + "'");
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) file.at.Expected("a layer name", value);
    const std::string& name = value.get_ref<const std::string&>();
    // Keeps numbers and names one to one over all files of the load. If one file names layer 8
    // "Props", another may repeat exactly that, but can neither call 8 something else nor give
    // "Props" to layer 9.
    for (const LayerTable* table : {&file.layers, &layers_}) {
      if (auto it = table->find(number); it != table->end() && it->second != name)
        file.at.Fail("layer " + key + " is already named '" + it->second + "'");
      for (const auto& [other, otherName] : *table)
        if (otherName == name && other != number)
          file.at.Fail("the layer name '" + name + "' already belongs to layer " + std::to_string(other));
    }
    // The file's table decides which names it may use; the shared one becomes the layer table of
    // the finished scene.
    file.layers[number] = name;
    layers_[number] = name;
  }
}

// Accepts a name declared for this file or a plain number, which needs no declaration.
int SceneParser::ParseLayer(const Json& json, File& file) {
  if (json.is_string()) {
    for (const auto& [number, name] : file.layers)
      if (name == json.get_ref<const std::string&>()) return number;
    file.at.Fail("unknown layer '" + json.get<std::string>() + "' (known: " + KnownLayers(file.layers) + ")");
  }
  if (!json.is_number_integer()) file.at.Expected("a layer number 0…31 or a layer name", json);
  // Read as 64 bits and checked before narrowing, so that a number like 4294967297 is refused
  // instead of turning into layer 1.
  const auto number = json.get<std::int64_t>();
  if (number < 0 || number > 31) file.at.Fail("layers are 0…31, got " + json.dump());
  return static_cast<int>(number);
}

}  // namespace tiptoe::scenefile
