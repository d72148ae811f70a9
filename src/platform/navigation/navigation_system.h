#pragma once
// The level's navigation mesh and the agents walking it.
//
// The mesh is baked from the NavMeshStatic objects whenever a scene loads (and by Bake()), for the
// agent size in the settings the system was made with (EngineSetup::navigation). With a cache directory, each bake is stored under a key made from the
// geometry and the settings, so loading the same level again reads the file instead of baking;
// a damaged file is baked again with a warning. Agents move on the fixed step, after the
// components' FixedUpdate; then agents closer than two agent radii are pushed apart, half the
// overlap each, along the surface, so two that head for the same place stand side by side instead
// of in one another. The push goes over the agents in the order they were added, so a run is the
// same every time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/math/types.h"
#include "platform/navigation/internal/nav_mesh_builder.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/navigation_settings.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class BakedNavMesh;
class Scene;
class NavMeshAgent;
struct NavGeometry;

struct NavMeshBakeReport {
  bool ok = false;         // a mesh is in place
  bool fromCache = false;  // it was read from the cache, not baked
  std::uint64_t key = 0;   // of the geometry and settings it was made for
  int triangles = 0;       // of the NavMeshStatic geometry
  int polygons = 0;        // of the mesh
  std::filesystem::path cacheFile;  // empty without a cache directory
  std::string error;                // why there is no mesh
};

class NavigationSystem : public EngineSystem {
 public:
  // `cacheDirectory`: where baked meshes are kept; empty: no cache, every load bakes. The
  // executable fills the settings from "navigation.agent_radius", "navigation.agent_height",
  // "navigation.agent_climb" and "navigation.agent_max_slope".
  explicit NavigationSystem(const NavigationSettings& settings = {}, std::filesystem::path cacheDirectory = {});
  ~NavigationSystem() override;

  const NavigationSettings& settings() const { return settings_; }
  const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

  // Makes the mesh for the NavMeshStatic objects of the loaded scenes, from the cache when it has
  // it. `progress` (optional) hears 0…1 as the work goes, ending at 1. Without geometry, or when the
  // bake fails (an error line), there is no mesh afterwards; agents then stay put.
  const NavMeshBakeReport& Bake(const BakeProgress& progress = {});
  // The same for the objects of one scene, for a loader baking a scene before it goes live; the
  // switch then finds the mesh fitting and does not bake again.
  const NavMeshBakeReport& Bake(const Scene& scene, const BakeProgress& progress = {});
  // Drops the mesh.
  void Clear();
  bool HasMesh() const { return mesh_ != nullptr; }
  const NavMeshBakeReport& lastBake() const { return lastBake_; }
  bool lastBakeFromCache() const { return lastBake_.fromCache; }

  // The mesh point nearest `point`, if one lies within maxDistance metres.
  std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;
  // From the mesh point nearest `from` to the one nearest `to` (each within 2 m); a Partial path
  // when `to` cannot be reached, Invalid without a mesh or with a point off it.
  NavMeshPath CalculatePath(const Vector3& from, const Vector3& to) const;

  // After physics-like systems, so agents see this step's world.
  SystemOrder Order() const override { return SystemOrder::Navigation; }
  void FixedStep(float seconds) override;
  // Bakes for the new scene, unless the mesh in place already fits it (a loader may have baked
  // while it showed progress).
  void SceneChanged() override;

  // For the module's agents.
  const BakedNavMesh* mesh() const { return mesh_.get(); }
  // Changes whenever the mesh is replaced or dropped.
  std::uint64_t meshGeneration() const { return generation_; }
  void Register(NavMeshAgent& agent);

 private:
  const NavMeshBakeReport& BakeGeometry(const NavGeometry& geometry, std::uint64_t key, const BakeProgress& progress);
  bool LoadFromCache(const std::filesystem::path& file, std::uint64_t key);
  void Separate();

  const NavigationSettings settings_;
  const std::filesystem::path cacheDirectory_;
  std::unique_ptr<BakedNavMesh> mesh_;
  std::uint64_t meshKey_ = 0;
  std::uint64_t generation_ = 1;
  bool cacheSwept_ = false;
  NavMeshBakeReport lastBake_;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace tiptoe
