/*
 * Owns the baked mesh, answers point and path queries on it, and steps the agents. Both Bake
 * overloads and SceneChanged gather geometry, compute its key and hand them to BakeGeometry, which
 * drops the old mesh, tries the cache file for that key, and otherwise builds a tile, creates the
 * mesh and saves the tile. The key also lets SceneChanged keep a mesh that already fits. The
 * generation counter tells agents that their attachment is outdated. On each fixed step all agents
 * move first, then Separate pushes overlapping ones apart.
 */
#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/log/debug_log.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/internal/nav_mesh_cache.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/storage/atomic_file.h"

namespace tiptoe {
namespace {

const Vector3 kPathEndSearch{2.0f, 2.0f, 2.0f};

// The share of the progress bar the bake itself takes; gathering and the cache take the rest.
constexpr float kBakeStart = 0.1f, kBakeEnd = 0.95f;

}  // namespace

NavigationSystem::NavigationSystem(const NavigationSettings& settings, std::filesystem::path cacheDirectory)
    : settings_(settings), cacheDirectory_(std::move(cacheDirectory)) {}
NavigationSystem::~NavigationSystem() = default;

const NavMeshBakeReport& NavigationSystem::Bake(const BakeProgress& progress) {
  if (progress) progress(0);
  const NavGeometry geometry = GatherNavGeometry();
  return BakeGeometry(geometry, NavMeshKey(geometry, settings_), progress);
}

const NavMeshBakeReport& NavigationSystem::Bake(const Scene& scene, const BakeProgress& progress) {
  if (progress) progress(0);
  const NavGeometry geometry = GatherNavGeometry(scene);
  return BakeGeometry(geometry, NavMeshKey(geometry, settings_), progress);
}

void NavigationSystem::SceneChanged() {
  const NavGeometry geometry = GatherNavGeometry();
  const std::uint64_t key = NavMeshKey(geometry, settings_);
  // Empty geometry does not count as a match, so switching to a scene without markers goes on to
  // drop the old mesh.
  if (mesh_ && !geometry.empty() && key == meshKey_) return;
  BakeGeometry(geometry, key, {});
}

// The new generation makes each agent detach the next time it asks for the mesh. The key is reset
// along with the mesh it described.
void NavigationSystem::Clear() {
  mesh_.reset();
  meshKey_ = 0;
  ++generation_;
}

const NavMeshBakeReport& NavigationSystem::BakeGeometry(const NavGeometry& geometry, std::uint64_t key,
                                                        const BakeProgress& progress) {
  auto report = [&](float fraction) {
    if (progress) progress(fraction);
  };
  // Done before anything can fail, so a failed bake leaves no mesh rather than one from the
  // previous scene.
  Clear();
  // Callers get a reference to this member, so a report they hold changes with the next bake; copy
  // it to keep it.
  lastBake_ = {};
  lastBake_.key = key;
  lastBake_.triangles = geometry.TriangleCount();
  if (geometry.empty()) {
    lastBake_.error = "there is no navigation-static geometry";
    report(1);
    return lastBake_;
  }
  if (!cacheDirectory_.empty()) {
    if (!cacheSwept_) {
      cacheSwept_ = true;  // once a run: a bake killed while saving leaves its temporary behind
      RemoveStaleTemporaries(cacheDirectory_);
    }
    lastBake_.cacheFile = NavMeshCacheFile(cacheDirectory_, key);
    if (LoadFromCache(lastBake_.cacheFile, key)) {
      report(1);
      return lastBake_;
    }
  }
  report(kBakeStart);
  NavMeshBuild build = BuildNavMeshTile(geometry, settings_, [&](float f) {
    // Maps the builder's 0 to 1 onto its share of the bar: half done shows as 0.1 + 0.85 * 0.5 =
    // 0.525.
    report(kBakeStart + (kBakeEnd - kBakeStart) * f);
  });
  // A builder error is carried into the same Result, so both kinds of failure take the one path
  // below.
  Result<std::unique_ptr<BakedNavMesh>> baked =
      build.error.empty() ? BakedNavMesh::Create(build.tile) : Result<std::unique_ptr<BakedNavMesh>>::Fail(build.error);
  if (!baked) {
    lastBake_.error = baked.error();
    Debug::LogError("navigation mesh bake failed: " + baked.error());
    report(1);
    return lastBake_;
  }
  // Saved only after the mesh was created from the tile, so a tile that Create rejects is not
  // cached. A failed write costs just a warning: the mesh is still used.
  if (!lastBake_.cacheFile.empty()) {
    if (const Status written = WriteNavMeshCache(lastBake_.cacheFile, key, build.tile); !written)
      Debug::LogWarning("navigation mesh not cached: " + written.error());
  }
  mesh_ = std::move(*baked);
  meshKey_ = key;
  lastBake_.ok = true;
  lastBake_.polygons = mesh_->PolygonCount();
  report(1);
  return lastBake_;
}

// Separates a missing file, which is normal and silent, from an unreadable or rejected one, which
// is warned about. Both return false, and the caller then bakes. The mesh, key and report are set
// only on success.
bool NavigationSystem::LoadFromCache(const std::filesystem::path& file, std::uint64_t key) {
  Result<std::optional<std::vector<unsigned char>>> read = ReadNavMeshCache(file, key);
  if (read && !*read) return false;  // nothing cached yet
  Result<std::unique_ptr<BakedNavMesh>> loaded =
      read ? BakedNavMesh::Create(**read) : Result<std::unique_ptr<BakedNavMesh>>::Fail(read.error());
  if (!loaded) {
    Debug::LogWarning("navigation cache file '" + file.string() + "' is unusable (" + loaded.error() +
                      "); baking the mesh again");
    return false;
  }
  mesh_ = std::move(*loaded);
  meshKey_ = key;
  lastBake_.ok = lastBake_.fromCache = true;
  lastBake_.polygons = mesh_->PolygonCount();
  return true;
}

std::optional<Vector3> NavigationSystem::SamplePosition(const Vector3& point, float maxDistance) const {
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!mesh_ || !(maxDistance >= 0)) return std::nullopt;
  const std::optional<NavPoint> found = mesh_->Nearest(point, Vector3(maxDistance));
  // The search reach is given per axis, so a hit can still be too far: an offset of (1, 1, 1) is
  // about 1.73 m away, beyond a maxDistance of 1.
  if (!found || glm::distance(found->position, point) > maxDistance) return std::nullopt;
  return found->position;
}

NavMeshPath NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to) const {
  // A default NavMeshPath is Invalid with no corners, which is the answer for a missing mesh and
  // for an end off it.
  if (!mesh_) return {};
  const std::optional<NavPoint> start = mesh_->Nearest(from, kPathEndSearch);
  const std::optional<NavPoint> end = mesh_->Nearest(to, kPathEndSearch);
  if (!start || !end) return {};
  return mesh_->FindPath(*start, *end);
}

// Does not look for duplicates: the agent's own flag keeps it from registering twice.
void NavigationSystem::Register(NavMeshAgent& agent) { agents_.emplace_back(&agent); }

void NavigationSystem::FixedStep(float seconds) {
  // Agents do not unregister when destroyed; their references turn empty and are removed here,
  // with the order of the rest kept.
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& agent) { return !agent; });
  for (const Ref<NavMeshAgent>& ref : agents_) {
    NavMeshAgent* agent = ref.Get();
    if (agent && agent->isActiveAndEnabled()) agent->FixedStep(seconds);
  }
  Separate();
}

// Makes one pass over the pairs. A later push can close a gap opened earlier in the pass; such an
// overlap is left for the next step.
void NavigationSystem::Separate() {
  std::vector<NavMeshAgent*> placed;
  for (const Ref<NavMeshAgent>& ref : agents_) {
    NavMeshAgent* agent = ref.Get();
    // Requiring a mesh position here is what lets `gap` dereference it without checking.
    if (agent && agent->isActiveAndEnabled() && agent->MeshPosition()) placed.push_back(agent);
  }
  const float apart = 2 * settings_.agentRadius;
  auto gap = [](const NavMeshAgent* from, const NavMeshAgent* to) {
    return *to->MeshPosition() - *from->MeshPosition();
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      Vector3 between = gap(placed[i], placed[j]);
      if (std::abs(between.y) > settings_.agentHeight) continue;  // another floor
      // Only the ground distance counts, so a height difference on a slope or step does not hide
      // an overlap.
      between.y = 0;
      const float distance = glm::length(between);
      if (distance >= apart) continue;
      // Two on the very same spot part sideways, the later one to +x.
      const Vector3 away = distance > 1e-4f ? between / distance : Vector3{1, 0, 0};
      // Each gives way by half; what a wall keeps one from giving, the other gives.
      placed[i]->Nudge(-away * ((apart - distance) / 2));
      // Measured again because the mesh may have stopped the first agent short. With 0.6 required
      // and 0.4 between them, each should give 0.1: if the first moved fully, 0.5 is left and the
      // second gives 0.1; if it was blocked, 0.4 is left and the second gives 0.2.
      Vector3 left = gap(placed[i], placed[j]);
      left.y = 0;
      placed[j]->Nudge(away * std::max(0.0f, apart - glm::dot(left, away)));
    }
  }
}

}  // namespace tiptoe
