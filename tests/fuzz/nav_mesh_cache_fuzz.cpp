// Fuzzes the navigation mesh cache: a cache file read from disk and, when it passes its checks,
// the tile inside it loaded and searched. Neither the reader nor the mesh built from the tile may
// crash, whatever the file holds, including a forged file whose header and checksum are right.
//
// Input: one mode byte, then
//   even: the whole cache file as it is on disk;
//   odd:  the tile alone, given a correct header (key, size and checksum), as a forger would.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

#include "fuzz/fuzz_support.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/internal/nav_mesh_cache.h"
#include "platform/navigation/nav_geometry.h"

using namespace tiptoe;

namespace {

constexpr std::uint64_t kKey = 0x1732704253a4a9b4ull;

// The cache file's header, as nav_mesh_cache.cpp writes it.
std::string Forged(std::string_view tile) {
  struct {
    char magic[8] = {'T', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
    std::uint32_t format = 1;
    std::uint32_t meshVersion = DT_NAVMESH_VERSION;
    std::uint64_t key = kKey;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
  } header;
  header.size = tile.size();
  header.checksum = Fnv1a64(tile.data(), tile.size());
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  return file.append(tile);
}

// A few searches across the house's extent: nearest points and a path between two of them.
void Search(const BakedNavMesh& mesh) {
  const Vector3 points[] = {{0, 0, 0}, {4, 0, -3}, {-6, 3, 8}, {12, 0, 12}};
  std::optional<NavPoint> found[4];
  for (int i = 0; i < 4; ++i) found[i] = mesh.Nearest(points[i], Vector3(20, 10, 20));
  for (int i = 0; i + 1 < 4; ++i)
    if (found[i] && found[i + 1]) (void)mesh.FindPath(*found[i], *found[i + 1]);
  (void)mesh.PolygonCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  const std::filesystem::path file = NavMeshCacheFile(fuzz::FreshDirectory(), kKey);
  fuzz::WriteFile(file, data[0] % 2 ? Forged(rest) : std::string(rest));

  const auto read = ReadNavMeshCache(file, kKey);
  if (!read) {
    if (read.error().empty()) std::abort();
    return 0;
  }
  if (!*read) return 0;
  if (auto mesh = BakedNavMesh::Create(**read)) Search(**mesh);
  else if (mesh.error().empty()) std::abort();
  return 0;
}
