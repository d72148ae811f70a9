#include "platform/navigation/internal/nav_tile_check.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tiptoe {
namespace {

// The tile's arrays follow its header in this order, each padded to 4 bytes.
constexpr std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

template <class T>
bool ReadArray(std::span<const unsigned char> tile, std::size_t& offset, int count, std::vector<T>& out) {
  const std::size_t bytes = Align4(sizeof(T) * static_cast<std::size_t>(count));
  if (count < 0 || offset + bytes > tile.size()) return false;
  out.resize(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(out.data(), tile.data() + offset, sizeof(T) * static_cast<std::size_t>(count));
  offset += bytes;
  return true;
}

}  // namespace

Status CheckNavTile(std::span<const unsigned char> tile) {
  dtMeshHeader h;
  if (tile.size() < sizeof h) return Status::Fail("it is shorter than a tile header");
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Status::Fail("it is not a navigation tile of this version");
  // Counts far beyond what one house could need are forged, whatever the size says.
  constexpr int kMost = 1 << 20;
  for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > kMost) return Status::Fail("its tile header holds an impossible count");
  std::size_t offset = Align4(sizeof h);
  std::vector<float> verts, detailVerts;
  std::vector<dtPoly> polys;
  std::vector<dtLink> links;
  std::vector<dtPolyDetail> details;
  std::vector<unsigned char> detailTris;
  std::vector<dtBVNode> nodes;
  std::vector<dtOffMeshConnection> offMesh;
  const bool fits = ReadArray(tile, offset, h.vertCount * 3, verts) && ReadArray(tile, offset, h.polyCount, polys) &&
                    ReadArray(tile, offset, h.maxLinkCount, links) &&
                    ReadArray(tile, offset, h.detailMeshCount, details) &&
                    ReadArray(tile, offset, h.detailVertCount * 3, detailVerts) &&
                    ReadArray(tile, offset, h.detailTriCount * 4, detailTris) &&
                    ReadArray(tile, offset, h.bvNodeCount, nodes) && ReadArray(tile, offset, h.offMeshConCount, offMesh);
  if (!fits || offset != tile.size()) return Status::Fail("its tile counts do not match its size");
  if (h.detailMeshCount != h.polyCount) return Status::Fail("its detail meshes do not match its polygons");
  // The library's nearest-point search takes the closest detail edge as found: with no triangle,
  // or no distance to measure (NaN, or squares beyond float), it reads through a null pointer.
  // A kilometre is far beyond any house.
  auto near = [](float v) { return std::abs(v) <= 1e3f; };
  if (!std::all_of(verts.begin(), verts.end(), near) || !std::all_of(detailVerts.begin(), detailVerts.end(), near) ||
      !std::all_of(h.bmin, h.bmin + 3, near) || !std::all_of(h.bmax, h.bmax + 3, near) ||
      !std::isfinite(h.bvQuantFactor))
    return Status::Fail("it holds a coordinate that is not a number within a kilometre");
  // The library sizes its tile grid by the tile's bounds: an empty one divides by zero.
  if (!(h.bmin[0] < h.bmax[0] && h.bmin[2] < h.bmax[2])) return Status::Fail("its bounds are empty");
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[static_cast<std::size_t>(i)];
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return Status::Fail("a polygon has an impossible corner count");
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return Status::Fail("a polygon points past the vertices");
      const unsigned short nei = p.neis[j];
      if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return Status::Fail("a polygon points past the polygons");
    }
    const dtPolyDetail& d = details[static_cast<std::size_t>(i)];
    // Summed in 64 bits: a forged base near 2^32 would wrap past the check.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return Status::Fail("a detail mesh points past its arrays");
    if (d.triCount == 0) return Status::Fail("a polygon has no detail triangles");
    // The search from outside a polygon measures its outline only: the edges flagged as boundary.
    bool outlined = false;
    for (unsigned t = 0; t < d.triCount; ++t) outlined = outlined || (detailTris[(d.triBase + t) * 4 + 3] & 0x15) != 0;
    if (!outlined) return Status::Fail("a polygon's detail triangles have no outline");
    for (unsigned t = 0; t < d.triCount; ++t)
      for (unsigned k = 0; k < 3; ++k)
        if (detailTris[(d.triBase + t) * 4 + k] >= p.vertCount + d.vertCount) return Status::Fail("a detail triangle points past its corners");
    // The same search skips an edge whose two ends are one corner: a triangle needs three.
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* corner = &detailTris[(d.triBase + t) * 4];
      if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) return Status::Fail("a detail triangle repeats a corner");
    }
  }
  for (const dtBVNode& n : nodes)
    if (n.i >= 0 ? n.i >= h.polyCount : -static_cast<long long>(n.i) > h.bvNodeCount)
      return Status::Fail("the search tree points past its arrays");
  for (const dtOffMeshConnection& c : offMesh)
    if (c.poly >= h.polyCount) return Status::Fail("an off-mesh link points past the polygons");
  if (h.offMeshBase > h.polyCount) return Status::Fail("its off-mesh links start past the polygons");
  return {};
}

}  // namespace tiptoe
