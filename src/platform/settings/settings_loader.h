#pragma once
// Building the effective settings: embedded defaults, then the settings file, then the environment.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/log/result.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_environment.h"
#include "platform/settings/settings_schema.h"

namespace tiptoe {

// Takes: the settings file named on the command line, or nullopt to run on defaults alone; how to
// read environment variables; the schema of known keys (the game's unless a test brings its own).
// Does: starts every key at its schema default, applies the file, then applies each key's
// environment variable (see EnvironmentVariableFor), so the environment wins over the file. The
// file holds one JSON object whose keys are either dotted ({"navigation.agent_radius": 0.4}) or
// nested ({"navigation": {"agent_radius": 0.4}}); an integer is accepted where a number is expected.
// Returns: the settings, or one line for the user naming the file or environment variable, the key and what was
// expected: for an unknown key, a key given twice, a value of the wrong type, a value that does not
// parse, a file that cannot be read, or a file that is not JSON (with its line and column). A
// malformed schema is reported the same way. Nothing is thrown. Secret values never appear in errors.
Result<Settings> LoadSettings(const std::optional<std::filesystem::path>& file,
                              const EnvironmentLookup& environment = ProcessEnvironment(),
                              const SettingsSchema& schema = GameSettingsSchema());

}  // namespace tiptoe
