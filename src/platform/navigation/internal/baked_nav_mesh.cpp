#include "platform/navigation/internal/baked_nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/navigation/internal/nav_tile_check.h"

namespace tiptoe {
namespace {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "the module's polygon ids must match the library's");
// Points go to the library as float triples, arrays of them as packed triples.
static_assert(sizeof(Vector3) == 3 * sizeof(float));

// Enough for any search across a house; a search that runs out returns its best partial path.
constexpr int kSearchNodes = 4096;
constexpr int kMaxCorners = 256;

// A search box, as the library takes it.
struct SearchBox {
  Vector3 center{0};
  Vector3 halfExtents{0};
};

// The library visits every cell of its tile grid a search box covers, and a cell is as wide as
// the tile: a box thousands of tiles wide (a far reach, or a forged tile a hair wide) takes
// billions of steps. Every polygon lies within the tile's bounds, so only the part of the box
// inside them can find anything; nothing when no part is.
std::optional<SearchBox> WithinTile(const dtNavMesh& mesh, const Vector3& point, const Vector3& halfExtents) {
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return std::nullopt;
  Vector3 low = point - halfExtents, high = point + halfExtents;
  for (int axis : {0, 2}) {
    low[axis] = std::max(low[axis], tile->header->bmin[axis]);
    high[axis] = std::min(high[axis], tile->header->bmax[axis]);
    if (!(low[axis] <= high[axis])) return std::nullopt;  // apart, or not numbers
  }
  return SearchBox{(low + high) * 0.5f, (high - low) * 0.5f};
}

// The polygon nearest a point among those a search touches, measured as the library's own
// nearest-point search measures it: over a polygon, only height beyond what an agent climbs counts.
class NearestPolygon final : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const Vector3& point) : query_(query), point_(point) {}

  void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      NavPoint candidate{refs[i], {}};
      bool over = false;
      query_.closestPointOnPoly(refs[i], &point_.x, &candidate.position.x, &over);
      const Vector3 apart = point_ - candidate.position;
      float distance = glm::dot(apart, apart);
      if (over) {
        const float above = std::abs(apart.y) - tile->header->walkableClimb;
        distance = above > 0 ? above * above : 0;
      }
      if (distance < bestDistance_) bestDistance_ = distance, best_ = candidate;
    }
  }
  const std::optional<NavPoint>& best() const { return best_; }

 private:
  const dtNavMeshQuery& query_;
  Vector3 point_;
  std::optional<NavPoint> best_;
  float bestDistance_ = FLT_MAX;
};

}  // namespace

BakedNavMesh::BakedNavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

BakedNavMesh::~BakedNavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

Result<std::unique_ptr<BakedNavMesh>> BakedNavMesh::Create(std::span<const unsigned char> tile) {
  using Made = Result<std::unique_ptr<BakedNavMesh>>;
  if (Status checked = CheckNavTile(tile); !checked) return Made::Fail(checked.error());
  std::unique_ptr<BakedNavMesh> baked(new BakedNavMesh());
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  baked->mesh_ = dtAllocNavMesh();
  baked->query_ = dtAllocNavMeshQuery();
  if (!data || !baked->mesh_ || !baked->query_) {
    dtFree(data);
    return Made::Fail("out of memory");
  }
  if (!tile.empty()) std::memcpy(data, tile.data(), tile.size());
  // The mesh owns the data once the tile is in; until then it is ours to free.
  if (dtStatusFailed(baked->mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Made::Fail("the data is not a navigation mesh of this version");
  }
  if (dtStatusFailed(baked->query_->init(baked->mesh_, kSearchNodes))) return Made::Fail("the query could not be set up");
  baked->FindIslands();
  return baked;
}

void BakedNavMesh::FindIslands() {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  const int count = tile && tile->header ? tile->header->polyCount : 0;
  std::vector<int> parent(static_cast<size_t>(count));
  auto parentOf = [&](int i) -> int& { return parent[static_cast<size_t>(i)]; };
  for (int i = 0; i < count; ++i) parentOf(i) = i;
  auto root = [&](int i) {
    while (parentOf(i) != i) i = parentOf(i) = parentOf(parentOf(i));
    return i;
  };
  for (int i = 0; i < count; ++i) {
    for (unsigned int link = tile->polys[i].firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
      const int other = static_cast<int>(mesh_->decodePolyIdPoly(tile->links[link].ref));
      parentOf(root(i)) = root(other);
    }
  }
  islands_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) islands_[static_cast<size_t>(i)] = root(i);
}

int BakedNavMesh::IslandOf(NavPolyRef polygon) const {
  const unsigned int index = mesh_->decodePolyIdPoly(polygon);
  return index < islands_.size() ? islands_[index] : -1;
}

std::optional<NavPoint> BakedNavMesh::NearestOnIsland(const Vector3& point, int island) const {
  constexpr int kMaxPolygons = 512;
  NavPolyRef polygons[kMaxPolygons];
  // Widens the search until the best point found lies within it, so nothing nearer is outside.
  for (float reach = 1.0f; reach < 1e4f;) {
    int count = 0;
    if (const std::optional<SearchBox> box = WithinTile(*mesh_, point, Vector3(reach)))
      query_->queryPolygons(&box->center.x, &box->halfExtents.x, filter_.get(), polygons, &count, kMaxPolygons);
    std::optional<NavPoint> best;
    float bestDistance = 0;
    for (int i = 0; i < count; ++i) {
      if (IslandOf(polygons[i]) != island) continue;
      NavPoint candidate{polygons[i], {}};
      query_->closestPointOnPoly(polygons[i], &point.x, &candidate.position.x, nullptr);
      const float distance = glm::distance(candidate.position, point);
      if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
    }
    if (best && bestDistance <= reach) return best;
    reach = best ? bestDistance : reach * 2;
  }
  return std::nullopt;
}

std::optional<NavPoint> BakedNavMesh::Nearest(const Vector3& point, const Vector3& halfExtents) const {
  const std::optional<SearchBox> box = WithinTile(*mesh_, point, halfExtents);
  if (!box) return std::nullopt;
  NearestPolygon nearest(*query_, point);
  if (dtStatusFailed(query_->queryPolygons(&box->center.x, &box->halfExtents.x, filter_.get(), &nearest)))
    return std::nullopt;
  return nearest.best();
}

NavCorridorPlan BakedNavMesh::PlanCorridor(const NavPoint& from, const NavPoint& to) const {
  NavCorridorPlan plan;
  NavPoint end = to;
  const bool sameIsland = IslandOf(from.polygon) == IslandOf(to.polygon);
  if (!sameIsland) {
    const std::optional<NavPoint> closest = NearestOnIsland(to.position, IslandOf(from.polygon));
    if (!closest) return plan;
    end = *closest;
  }
  plan.polygons.resize(kMaxPathPolygons);
  int count = 0;
  const dtStatus status = query_->findPath(from.polygon, end.polygon, &from.position.x, &end.position.x, filter_.get(),
                                           plan.polygons.data(), &count, kMaxPathPolygons);
  plan.polygons.resize(dtStatusFailed(status) ? 0 : static_cast<size_t>(count));
  if (plan.polygons.empty()) return plan;
  plan.end = end.position;
  plan.status = sameIsland ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  if (plan.polygons.back() != end.polygon) {
    // The search gave up on a long way round: as far as it got.
    plan.status = NavMeshPathStatus::Partial;
    query_->closestPointOnPoly(plan.polygons.back(), &end.position.x, &plan.end.x, nullptr);
  }
  return plan;
}

NavMeshPath BakedNavMesh::FindPath(const NavPoint& from, const NavPoint& to) const {
  NavMeshPath path;
  const NavCorridorPlan plan = PlanCorridor(from, to);
  if (plan.status == NavMeshPathStatus::Invalid) return path;
  std::vector<Vector3> corners(kMaxCorners);
  int count = 0;
  const dtStatus status =
      query_->findStraightPath(&from.position.x, &plan.end.x, plan.polygons.data(), static_cast<int>(plan.polygons.size()),
                               &corners[0].x, nullptr, nullptr, &count, kMaxCorners);
  if (dtStatusFailed(status) || count == 0) return path;
  corners.resize(static_cast<size_t>(count));
  path.corners = std::move(corners);
  path.status = plan.status;
  return path;
}

int BakedNavMesh::PolygonCount() const {
  int count = 0;
  for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace tiptoe
