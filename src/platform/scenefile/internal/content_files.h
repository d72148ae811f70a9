#pragma once
// Scene and template files on disk.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scenefile/scene_file.h"

namespace tiptoe::scenefile {

// The whole file, or nullopt when it is not a readable regular file.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Templates from contentRoot/templates/NAME.json.
TemplateReader FileTemplates(std::filesystem::path contentRoot);

// The options' template source: theirs if given, else the files under the content root (or the
// folder above the scene file's folder when no root is given).
TemplateReader TemplatesFor(const SceneFileOptions& options, const std::filesystem::path* sceneFile);

}  // namespace tiptoe::scenefile
