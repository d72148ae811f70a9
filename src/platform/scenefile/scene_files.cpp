/*
 * Connects the JSON files under a content root to two users: a scene manager, which gets a load
 * job for a scene name, and a validation pass, which gathers one result per file. Names pass
 * IsSafeContentName before they are turned into a scene path or parsed as a template. Validation
 * parses and prepares each file and turns a SceneFileError into a failed Status, so one broken
 * file doesn't hide the problems of the next.
 */
#include <algorithm>

#include "platform/scenefile/internal/content_files.h"
#include "platform/scenefile/internal/json_reading.h"
#include "platform/scenefile/internal/scene_loading.h"
#include "platform/scenefile/internal/scene_parser.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe {
namespace fs = std::filesystem;
namespace {

// Every .json below dir, sorted, so reports come in a stable order.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(dir, error)) return files;
  // The error_code overloads make a folder that can't be opened or advanced end the walk instead
  // of throwing; files found before that are still returned.
  for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// The template name of a file under contentRoot/templates ("Doors/Wooden"), or nullopt for a file
// elsewhere.
std::optional<std::string> TemplateNameOf(const fs::path& file, const fs::path& contentRoot) {
  std::error_code error;
  const fs::path templates = fs::weakly_canonical(contentRoot / "templates", error);
  // Both paths are made canonical first, so different spellings of one file compare alike.
  // templates/Doors/Wooden.json gives Doors/Wooden.json, while scenes/A.json gives
  // ../scenes/A.json and is turned away by its first part.
  const fs::path relative = fs::weakly_canonical(file, error).lexically_relative(templates);
  if (error || relative.empty() || *relative.begin() == "..") return std::nullopt;
  return fs::path(relative).replace_extension().generic_string();
}

// Template files are parsed by name, other files from their text; either way a file passes when
// Prepare returns without throwing.
void CheckOrThrow(const fs::path& file, const fs::path& contentRoot) {
  if (std::optional<std::string> name = TemplateNameOf(file, contentRoot)) {
    if (!IsSafeContentName(*name)) throw scenefile::SceneFileError(file.string() + ": not a usable template name");
    scenefile::SceneParser parser(scenefile::FileTemplates(contentRoot));
    scenefile::Loading loading(parser.ParseTemplateAsScene(*name));
    loading.Prepare(loading.objectCount());
    return;
  }
  std::optional<std::string> text = scenefile::ReadTextFile(file);
  if (!text) throw scenefile::SceneFileError(file.string() + ": can't be read");
  scenefile::Loading loading(*text, file.string(), scenefile::FileTemplates(contentRoot));
  loading.Prepare(loading.objectCount());
}

// Only SceneFileError becomes a failed Status; other exceptions pass through and end the whole
// validation.
Status CheckFile(const fs::path& file, const fs::path& contentRoot) {
  try {
    CheckOrThrow(file, contentRoot);
    return {};
  } catch (const scenefile::SceneFileError& e) {
    return Status::Fail(e.what());
  }
}

}  // namespace

const LayerTable& SceneFiles::DefaultLayers() {
  static const LayerTable layers{{0, "Default"}, {2, "Ignore Raycast"}, {5, "UI"}, {11, "Interactable"}};
  return layers;
}

// The name gets appended to a folder path, where a leading slash would replace the folder and a
// ".." part would climb out of it. Dots inside a part, as in "a..b", are allowed.
bool IsSafeContentName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-' || c == '.' || c == '/';
  });
  if (!plain) return false;
  // Checks the parts between slashes. In "a//b" the first part ends at 1 and the next starts and
  // ends at 2, so it is empty and the name is refused. The last part ends at size(), which puts
  // start past the loop's limit.
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void SceneFiles::Install(SceneManager& manager, fs::path contentRoot, SceneFileOptions options) {
  // Must come before the capture below, which moves contentRoot away.
  options.contentRoot = contentRoot;
  manager.AddProvider([root = std::move(contentRoot), options](std::string_view name) -> std::unique_ptr<SceneLoadJob> {
    if (!IsSafeContentName(name)) return nullptr;
    fs::path file = root / "scenes" / (std::string(name) + ".json");
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return nullptr;
    return std::make_unique<SceneFileJob>(std::move(file), options);
  });
}

ValidationReport ValidateFiles(const fs::path& contentRoot, const std::vector<fs::path>& files) {
  ValidationReport report;
  std::vector<fs::path> toCheck = files;
  if (toCheck.empty()) {
    std::error_code error;
    // One folder is enough: JsonFilesUnder gives an empty list for the other.
    if (!fs::is_directory(contentRoot / "scenes", error) && !fs::is_directory(contentRoot / "templates", error)) {
      report.AddProblem(contentRoot.string() + ": no scenes or templates folder");
      return report;
    }
    toCheck = JsonFilesUnder(contentRoot / "scenes");
    std::vector<fs::path> templates = JsonFilesUnder(contentRoot / "templates");
    toCheck.insert(toCheck.end(), templates.begin(), templates.end());
  }
  for (const fs::path& file : toCheck) report.Add(CheckFile(file, contentRoot));
  return report;
}

}  // namespace tiptoe
