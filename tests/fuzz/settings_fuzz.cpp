// Fuzzes the settings: the settings file and the TIPTOE_* environment over the game's own keys.
// Loading must never crash; a load that succeeds holds a value of its key's type for every key,
// and every number it holds reads back from the text that listings show for it.
//
// Input: the settings file, then optionally the environment, one NAME=VALUE a line:
//   {"navigation": {"agent_radius": 0.4}, "audio.volume": 1}
//   === env
//   TIPTOE_NAVIGATION__AGENT_RADIUS=0.3
// An input that starts with "=== nofile" loads without a file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/settings/setting_value.h"
#include "platform/settings/settings_loader.h"

using namespace tiptoe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  const bool noFile = text.starts_with("=== nofile");
  const fuzz::Sections input = fuzz::Split(text);  // with no file, the head is the marker line

  std::map<std::string, std::string> environment;
  for (const auto& [name, body] : input.named) {
    if (name != "env") continue;
    std::string_view lines = body;
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos)
        environment[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
  }
  const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
    auto it = environment.find(name);
    return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
  };

  std::optional<std::filesystem::path> file;
  if (!noFile) {
    file = fuzz::FreshDirectory() / "settings.json";
    fuzz::WriteFile(*file, input.head);
  }
  const Result<Settings> result = LoadSettings(file, lookup);
  if (!result.ok()) {
    if (result.error().empty()) std::abort();  // a refusal says why
    return 0;
  }
  for (const SettingEntry& entry : result->Entries()) {
    if (!SettingValueHasType(entry.value, entry.definition.type)) std::abort();
    if (entry.definition.type == SettingType::Text) continue;
    const std::optional<SettingValue> again = ParseSettingText(FormatSettingValue(entry.value), entry.definition.type);
    if (!again || *again != entry.value) std::abort();
  }
  (void)result->Describe();
  return 0;
}
