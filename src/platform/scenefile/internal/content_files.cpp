/*
 * Finds template text on disk. TemplatesFor picks the source, and FileTemplates returns a reader
 * that owns its root path and reads the file anew through ReadTextFile on each call.
 */
#include "platform/scenefile/internal/content_files.h"

#include <fstream>
#include <sstream>

namespace tiptoe::scenefile {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::error_code error;
  // With an error code passed in, a failed lookup counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

TemplateReader FileTemplates(std::filesystem::path contentRoot) {
  return [root = std::move(contentRoot)](std::string_view name) -> std::optional<TemplateText> {
    const std::filesystem::path file = root / "templates" / (std::string(name) + ".json");
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) return std::nullopt;
    return TemplateText{file.string(), std::move(*text)};
  };
}

TemplateReader TemplatesFor(const SceneFileOptions& options, const std::filesystem::path* sceneFile) {
  if (options.templates) return options.templates;
  if (!options.contentRoot.empty()) return FileTemplates(options.contentRoot);
  // For content/scenes/house.json the root is content, so templates come from content/templates.
  if (sceneFile) return FileTemplates(sceneFile->parent_path().parent_path());
  return {};
}

}  // namespace tiptoe::scenefile
