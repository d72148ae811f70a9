/*
 * Bakes triangles and solid boxes into one Detour tile by taking them through the Recast stages in
 * a fixed order. The settings are checked first, since the conversion to whole voxels divides by
 * the cell sizes. The geometry then goes from solid voxels to open space, regions, outlines,
 * polygons and height detail, all measured by one rcConfig. A stage that fails ends the bake with
 * its name and the first error logged in the shared context, and the intermediate structures free
 * themselves on the way out.
 */
#include "platform/navigation/internal/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tiptoe {
namespace {

// Detour's default filter skips a polygon whose flags share no bit with its include mask, so a
// polygon left at 0 cannot be crossed.
constexpr unsigned short kWalkFlag = 1;
// Distances are converted to whole voxels; this keeps 0.4 / 0.1 from rounding down to 3.
constexpr float kVoxelSlack = 1e-3f;

// Keeps the first error the library reports, so a failed stage can say why.
class BuildContext : public rcContext {
 public:
  // Passing true turns logging on, without which doLog is not called; it also turns on the timers,
  // which nothing here reads.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, static_cast<size_t>(length));
  }
};

template <class T, void (*Free)(T*)>
struct Freer {
  // A unique_ptr skips its deleter when it holds null, so a failed allocation needs no special
  // case.
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Returns an empty string when nothing is wrong. The tests are negated comparisons so that NaN,
// which fails each of them, is refused too.
std::string SettingsProblem(const NavigationSettings& s) {
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be above zero";
  if (!(s.agentHeight > 0)) return "agent height must be above zero";
  if (!(s.agentRadius >= 0) || !(s.agentClimb >= 0)) return "agent radius and climb cannot be negative";
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agent max slope must be within 0…90 degrees";
  return {};
}

// Height and radius round up and climb rounds down, so that, slack aside, the voxel agent is no
// smaller and climbs no higher than the real one. A height of 1.75 with 0.1 voxels gives 17.5,
// which becomes 18.
rcConfig MakeConfig(const NavGeometry& geometry, const NavigationSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch - kVoxelSlack));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch + kVoxelSlack));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - kVoxelSlack));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells: with 0.25 m cells these two limits come to 8 and 64.
  cfg.minRegionArea = static_cast<int>(std::lround(0.5f / (cfg.cs * cfg.cs)));    // drop scraps under 0.5 m²
  cfg.mergeRegionArea = static_cast<int>(std::lround(4.0f / (cfg.cs * cfg.cs)));  // fold pieces under 4 m²
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // The bounds must be known before the grid is sized. With 0.2 m voxels and a lowest point at 0,
  // the base below becomes -0.1, so a floor at 3 m lies at 15.5 voxels, the middle of voxel 15.
  rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), cfg.bmin, cfg.bmax);
  // Voxel boundaries halfway between grid heights, so a floor at 0 or 3 m lands mid-voxel, far
  // from the rounding edge (see CreateTile).
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch / 2;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// The vertical stretch of the box along the line x = cx, z = cz, if the line passes through it.
bool SolidSpan(const SolidBox& box, float cx, float cz, float& bottom, float& top) {
  // In the box's own space it is a cube from -0.5 to 0.5. The line starts at world height 0 and
  // moves by perMetreUp for each metre, so the limits found below are world heights. An upright
  // box 2 m tall centred at height 1 starts at -0.5 and gains 0.5 per metre, which gives 0 to 2.
  const Vector3 start = box.toUnitCube * (Vector3(cx, 0, cz) - box.centre);
  const Vector3 perMetreUp = box.toUnitCube * kUp;
  bottom = -1e30f;
  top = 1e30f;
  for (int k = 0; k < 3; ++k) {
    // The line runs parallel to this pair of faces: it is either outside them for its whole length
    // or not limited by them, and dividing would blow up.
    if (std::abs(perMetreUp[k]) < 1e-9f) {
      if (std::abs(start[k]) > 0.5f) return false;
      continue;
    }
    float a = (-0.5f - start[k]) / perMetreUp[k], b = (0.5f - start[k]) / perMetreUp[k];
    // When the box's axis points downwards the line meets the upper face first.
    if (a > b) std::swap(a, b);
    bottom = std::max(bottom, a);
    top = std::min(top, b);
  }
  return bottom < top;
}

// Fills the inside of every box with solid, non-walkable voxels; the triangles keep their top.
bool FillSolids(BuildContext& ctx, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& solid) {
  // Clamped, so that a box reaching past the grid still gives valid cell indexes.
  auto cell = [&](float world, int axis, int count) {
    return std::clamp(static_cast<int>(std::floor((world - cfg.bmin[axis]) / cfg.cs)), 0, count - 1);
  };
  for (const SolidBox& box : g.solids) {
    for (int z = cell(box.extentMin.z, 2, cfg.height); z <= cell(box.extentMax.z, 2, cfg.height); ++z) {
      for (int x = cell(box.extentMin.x, 0, cfg.width); x <= cell(box.extentMax.x, 0, cfg.width); ++x) {
        float bottom, top;
        if (!SolidSpan(box, cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs,
                       cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs, bottom, top))
          continue;
        // Rounded outwards, so a voxel the box partly fills counts as solid. With a base of -0.1
        // and 0.2 m voxels, a box from 0 to 2 m fills 0.5 to 10.5, stored as 0 to 11.
        const int low = std::max(0, static_cast<int>(std::floor((bottom - cfg.bmin[1]) / cfg.ch)));
        const int high = std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::ceil((top - cfg.bmin[1]) / cfg.ch)));
        if (high <= low) continue;
        // Recast merges overlapping spans and keeps the higher area when their tops differ by no
        // more than the last argument. That is how a walkable top triangle survives the null area
        // added here.
        if (!rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(low), static_cast<unsigned short>(high),
                       RC_NULL_AREA, cfg.walkableClimb))
          return false;
      }
    }
  }
  return true;
}

// Voxelises the triangles and drops the spans no agent can stand on.
bool Rasterise(BuildContext& ctx, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& solid) {
  if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  const int vertexCount = static_cast<int>(g.vertices.size() / 3);
  // Marking sets the triangles that are flat enough and leaves the rest, so the array has to start
  // out null. The loop below relies on `walkable` having one entry per triangle.
  std::vector<unsigned char> areas(g.walkable.size(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount, g.triangles.data(),
                          g.TriangleCount(), areas.data());
  for (size_t i = 0; i < areas.size(); ++i)
    if (!g.walkable[i]) areas[i] = RC_NULL_AREA;
  // Triangles with the null area are still rasterised: they block space without offering a place
  // to stand.
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, g.triangles.data(), areas.data(),
                            g.TriangleCount(), solid, cfg.walkableClimb) ||
      !FillSolids(ctx, g, cfg, solid))
    return false;
  // This filter can make spans walkable again, so it has to run before the ledge filter, whose
  // result it would otherwise override.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
  return true;
}

std::vector<unsigned char> CreateTile(const rcConfig& cfg, rcPolyMesh& mesh, const rcPolyMeshDetail& detail,
                                      const NavigationSettings& s) {
  // Surfaces come out at the top of the voxel they fall in, which MakeConfig placed half a voxel
  // above any height on the voxel grid: lowering everything by that half puts such floors exactly
  // where they are, and any other within half a voxel. The height detail comes out a further
  // voxel up, so it drops by that too.
  const float drop = cfg.ch / 2;
  std::vector<float> detailVertices(detail.verts, detail.verts + 3 * detail.nverts);
  // Detail vertices are in world units, so they are moved one by one. Polygon vertices are voxel
  // offsets from the lower bound and move with params.bmin below: a 3 m floor in voxel 15 comes
  // out at 3.1 with 0.2 m voxels, and the drop of 0.1 brings it back to 3.
  for (std::size_t i = 0; i < static_cast<std::size_t>(detail.nverts); ++i) detailVertices[3 * i + 1] -= drop + cfg.ch;
  for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyFlags = mesh.flags;
  params.polyAreas = mesh.areas;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detailVertices.data();
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // Detour takes the agent's size in world units, not the voxel counts held in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.bmin[1] -= drop;
  params.bmax[1] += drop;  // a surface off the voxel grid may end up to half a voxel above its top
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  std::vector<unsigned char> tile(data, data + size);
  // Detour allocated the buffer, so it goes back through dtFree once the copy is made.
  dtFree(data);
  return tile;
}

}  // namespace

NavMeshBuild BuildNavMeshTile(const NavGeometry& geometry, const NavigationSettings& settings,
                              const BakeProgress& progress) {
  auto report = [&](float fraction) {
    if (progress) progress(fraction);
  };
  if (std::string problem = SettingsProblem(settings); !problem.empty()) return {{}, problem};
  if (geometry.empty()) return {{}, "there is no navigation-static geometry"};
  BuildContext ctx;
  // Reads ctx when called, so it includes whatever the failing stage has just logged.
  auto failed = [&](const char* stage) {
    return NavMeshBuild{{}, std::string(stage) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError)};
  };
  const rcConfig cfg = MakeConfig(geometry, settings);
  report(0.05f);

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !Rasterise(ctx, geometry, cfg, *solid)) return failed("voxelising the geometry failed");
  report(0.3f);
  CompactHeightfield open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
    return failed("finding the open space failed");
  // The open space now holds what the later stages need, so the large voxel grid can go early.
  solid.reset();
  // Shrinking the floor by the agent's radius lets paths treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open)) return failed("keeping clear of walls failed");
  report(0.45f);
  // The regions grow from the distance field, so it has to be built first. The border of 0 suits a
  // single tile with no neighbours.
  if (!rcBuildDistanceField(&ctx, *open) ||
      !rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return failed("splitting the floor into regions failed");
  report(0.65f);
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return failed("tracing the region outlines failed");
  report(0.75f);
  PolyMesh mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
    return failed("building the polygons failed");
  // The stages can succeed and still leave no polygons, so this gets a message of its own instead
  // of a stage failure.
  if (mesh->npolys == 0) return {{}, "no place is walkable for an agent of this size"};
  report(0.85f);
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  // Heights are sampled from the open space again, which is why it is kept until here.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return failed("building the height detail failed");
  report(0.95f);
  std::vector<unsigned char> tile = CreateTile(cfg, *mesh, *detail, settings);
  if (tile.empty()) return {{}, "packing the mesh data failed (too many vertices for one tile?)"};
  report(1.0f);
  return {std::move(tile), {}};
}

}  // namespace tiptoe
