#pragma once
// Baked navigation meshes on disk, one file per key, so a second load of the same level skips the
// bake. Files are replaced atomically; a damaged or foreign file reads as Unusable, never as a mesh.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tiptoe {

// "navmesh-<16 hex digits of the key>.bin" inside the directory.
std::filesystem::path NavMeshCacheFile(const std::filesystem::path& directory, std::uint64_t key);

struct NavMeshCacheRead {
  enum class Outcome { Missing, Loaded, Unusable };
  Outcome outcome = Outcome::Missing;
  std::vector<unsigned char> tile;  // Loaded: the mesh data as it was stored
  std::string problem;              // Unusable: what is wrong with the file
};

// Reads the file and checks its header, key, length and checksum.
NavMeshCacheRead ReadNavMeshCache(const std::filesystem::path& file, std::uint64_t key);

// Stores the tile under the key; returns an empty string on success, else what failed.
std::string WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                              const std::vector<unsigned char>& tile);

}  // namespace tiptoe
