#pragma once
// Environment variables that override settings, so a deployer can change one value without a file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

// Reads one environment variable by name; nullopt when it is not set. Injected so tests and tools
// can supply their own environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Returns: a lookup into this process's real environment.
EnvironmentLookup ProcessEnvironment();

// Returns: the variable that overrides `key`: "TIPTOE_" followed by the key in upper case with each
// dot written as "__", so "navigation.agent_radius" becomes "TIPTOE_NAVIGATION__AGENT_RADIUS".
std::string EnvironmentVariableFor(std::string_view key);

}  // namespace tiptoe
