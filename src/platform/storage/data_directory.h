#pragma once
// Where the game keeps what it saves for the player: preferences, progress, screenshots.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

// The key-value store's file inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.json";

// Reads one environment variable; nullopt when it is not set.
using EnvironmentVariableReader = std::function<std::optional<std::string>(const std::string& name)>;

// The data directory used when neither a setting nor the command line names one.
// Returns: $XDG_DATA_HOME/tiptoe when that variable holds an absolute path (an empty or relative
// value is ignored, as the XDG rules ask), else $HOME/.local/share/tiptoe when HOME is set and not
// empty, else ./tiptoe-data. The directory is not created here; writers create it when they save.
std::filesystem::path DefaultDataDirectory();

// As above, reading variables through `readVariable` instead of the process environment.
std::filesystem::path DefaultDataDirectory(const EnvironmentVariableReader& readVariable);

}  // namespace tiptoe
