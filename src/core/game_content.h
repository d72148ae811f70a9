#pragma once
// Makes the game's content reachable from an engine: the named clips, the data assets, and every
// scene file by name (each load ends by baking its navmesh).
// The executable and the scenario tests set up the same way.

#include <filesystem>

namespace tiptoe {

class Engine;

void InstallGameContent(Engine& engine, const std::filesystem::path& contentDir);

}  // namespace tiptoe
