#pragma once
// Baked navigation meshes on disk, one file per key, so a second load of the same level skips the
// bake. Files are replaced atomically; a damaged or foreign file reads as an error, never as a mesh.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/log/result.h"

namespace tiptoe {

// "navmesh-<16 hex digits of the key>.bin" inside the directory.
std::filesystem::path NavMeshCacheFile(const std::filesystem::path& directory, std::uint64_t key);

// Reads the file and checks its header, key, length and checksum. Returns the mesh data as it was
// stored; nullopt when there is no file; or what is wrong with the file.
Result<std::optional<std::vector<unsigned char>>> ReadNavMeshCache(const std::filesystem::path& file,
                                                                   std::uint64_t key);

// Stores the tile under the key; refused with what failed.
Status WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                              const std::vector<unsigned char>& tile);

}  // namespace tiptoe
