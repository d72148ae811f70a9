/*
 * Checks how a level is baked into a navigation mesh, how that mesh is cached on disk, and what
 * path and position queries answer from it. The cache tests bake the same zig-zag level repeatedly
 * and tell a load from a fresh bake by the report's `fromCache`, its key, the files in a scratch
 * directory and the captured warnings. The later tests build small floors and boxes, bake them and
 * query the result. Queries go through static `NavMesh` functions that take no engine, so each one
 * has to run while the engine that baked the mesh is alive.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "navigation_fixture.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/internal/nav_mesh_cache.h"
#include "platform/navigation/nav_mesh.h"

namespace tiptoe::navtest {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields an empty string, not an error, so the caller has to check the
// size.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the old contents. The stream is a temporary that closes at the end of the statement, so
// the bytes are written out before the next bake reads them.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Counts direct entries of whatever kind, so a leftover temporary would raise the number.
int FileCount(const fs::path& directory) {
  return static_cast<int>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

// One game run: an engine, the zig-zag level and a bake with the cache in `directory`.
struct GameRun {
  // Has to stay above `navigation`, because members are built in the order they are declared and
  // the reference is fetched from the engine.
  Engine engine;
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  explicit GameRun(const fs::path& directory, const NavigationSettings& settings = {})
      : engine(EngineSetup{.navigation = settings, .navMeshCache = directory}) {
    BuildZigZag();
  }
};

TEST(NavMeshCache, ASecondLoadOfTheSameLevelReadsTheCacheAndGivesTheSameMesh) {
  ScratchDirectory cache;
  NavMeshPath bakedPath;
  fs::path file;
  {
    // The block ends the first run before the second begins, so the cache directory is all that
    // carries over. The file and the path are copied to variables outside it for the later
    // comparison.
    GameRun first(cache.Root());
    const NavMeshBakeReport& report = first.navigation.Bake();
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_FALSE(first.navigation.lastBakeFromCache());
    file = report.cacheFile;
    EXPECT_TRUE(fs::exists(file));
    bakedPath = NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0});
  }
  GameRun second(cache.Root());
  const NavMeshBakeReport& report = second.navigation.Bake();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_TRUE(second.navigation.lastBakeFromCache());
  EXPECT_EQ(report.cacheFile, file);
  EXPECT_EQ(FileCount(cache.Root()), 1);  // no temporary left behind
  const NavMeshPath cachedPath = NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0});
  EXPECT_EQ(cachedPath.status, NavMeshPathStatus::Complete);
  // Corners are compared exactly, without a tolerance, because a reloaded mesh has to give the
  // very same floats.
  EXPECT_EQ(cachedPath.corners, bakedPath.corners);
}

// One way to spoil a cache file. `name` ends up in the test's name, so it may hold only letters
// and digits.
struct Damage {
  const char* name;
  void (*apply)(std::string& bytes);
};
// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedCacheFiles : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCacheFiles, AreBakedAgainWithAWarningNamingTheFileAndReplaced) {
  ScratchDirectory cache;
  GameRun run(cache.Root());
  const fs::path file = run.navigation.Bake().cacheFile;
  std::string bytes = ReadBytes(file);
  // Makes sure each edit has something to work on: cutting to 10 bytes has to shorten the file,
  // and the flipped middle byte has to exist.
  ASSERT_GT(bytes.size(), 64u);
  GetParam().apply(bytes);
  WriteBytes(file, bytes);

  // Opened after the first bake, so the warning count covers only the bake that meets the damaged
  // file.
  LogCapture log;
  const NavMeshBakeReport& report = run.navigation.Bake();
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_FALSE(report.fromCache);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'" + file.string() + "' is unusable"), 1);
  EXPECT_TRUE(run.navigation.Bake().fromCache);  // the rebuilt file is good again
  EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}).status, NavMeshPathStatus::Complete);
}

// With a 1000-byte file, "Truncated" keeps 500 bytes, "OneByteChanged" alters byte 500 and keeps
// the length, and "TrailingBytes" makes it 1005. XOR with a non-zero value is sure to change the
// byte, and "GARBAGE!" is eight characters long, so it overwrites the start without moving the
// rest.
INSTANTIATE_TEST_SUITE_P(
    NavMeshCache, DamagedCacheFiles,
    ::testing::Values(Damage{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"CutInsideTheHeader", [](std::string& b) { b.resize(10); }},
                      Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"OneByteChanged", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
                      Damage{"ForeignFile", [](std::string& b) { b.replace(0, 8, "GARBAGE!"); }},
                      Damage{"TrailingBytes", [](std::string& b) { b += "extra"; }}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The forged tiles are saved through the cache's own writer, so the checksum matches and only a
// check of the tile's contents can turn them down.
TEST(NavMeshCache, AForgedTileWithAGoodChecksumOrADirectoryInItsPlaceIsBakedAgainWithAWarning) {
  enum class Forgery { MorePolygons, MoreVertices, PolygonPointsPastVertices, Directory };
  for (Forgery forgery : {Forgery::MorePolygons, Forgery::MoreVertices, Forgery::PolygonPointsPastVertices,
                          Forgery::Directory}) {
    SCOPED_TRACE(static_cast<int>(forgery));
    ScratchDirectory cache;
    GameRun run(cache.Root());
    const NavMeshBakeReport& first = run.navigation.Bake();
    // Path and key are copied because `first` is only a reference and the navigation system bakes
    // again below. The same key is needed to read the tile and to save it back.
    const fs::path file = first.cacheFile;
    const std::uint64_t key = first.key;
    Result<std::optional<std::vector<unsigned char>>> read = ReadNavMeshCache(file, key);
    ASSERT_TRUE(read && *read) << read.error();
    // A reference into `read`, so the edits below land in the buffer that is written back.
    std::vector<unsigned char>& tile = **read;
    dtMeshHeader header;
    // The header is copied out and back with memcpy, since a byte buffer promises neither the
    // alignment nor the type that a cast pointer would need.
    std::memcpy(&header, tile.data(), sizeof header);
    // The counts grow while the tile keeps its length, so the header claims more data than there
    // is.
    if (forgery == Forgery::MorePolygons) header.polyCount *= 50;
    if (forgery == Forgery::MoreVertices) header.vertCount += 1000;
    std::memcpy(tile.data(), &header, sizeof header);
    // Both sections are rounded up to a multiple of four, as (n + 3) & ~3. With a 100-byte header
    // and 10 vertices of 12 bytes, the polygon starts at 100 + 120 = 220.
    if (forgery == Forgery::PolygonPointsPastVertices) {
      // The first polygon follows the header and the vertices.
      const std::size_t polygon = ((sizeof header + 3) & ~std::size_t{3}) + ((sizeof(float) * 3 * static_cast<std::size_t>(header.vertCount) + 3) & ~std::size_t{3});
      dtPoly poly;
      std::memcpy(&poly, tile.data() + polygon, sizeof poly);
      // Fits the 16-bit index but lies far beyond the vertices of this small level.
      poly.verts[0] = 60000;
      std::memcpy(tile.data() + polygon, &poly, sizeof poly);
    }
    if (forgery == Forgery::Directory) {
      // The file has to go first, because a directory can't be created over it. The path then
      // exists but can't be read as a file.
      fs::remove(file);
      fs::create_directory(file);
    } else {
      ASSERT_TRUE(WriteNavMeshCache(file, key, tile).ok());  // a fresh, valid checksum over the forgery
    }
    LogCapture log;
    const NavMeshBakeReport& report = run.navigation.Bake();
    EXPECT_TRUE(report.ok) << report.error;
    EXPECT_FALSE(report.fromCache);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'" + file.string() + "' is unusable"), 1);
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}).status, NavMeshPathStatus::Complete);
  }
}

// One edit to the default settings; the name becomes the test's suffix.
struct Change {
  const char* name;
  void (*apply)(NavigationSettings& settings);
};
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class ChangedSettings : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedSettings, GiveANewKeyAndAFreshBake) {
  ScratchDirectory cache;
  std::uint64_t before = 0;
  {
    GameRun run(cache.Root());
    before = run.navigation.Bake().key;
    EXPECT_EQ(run.navigation.Bake().key, before);  // unchanged settings: the same key
  }
  NavigationSettings changed;
  // Starts from defaults, as the first run did, so the two runs differ in one field only.
  GetParam().apply(changed);
  GameRun run(cache.Root(), changed);
  const NavMeshBakeReport& report = run.navigation.Bake();
  EXPECT_NE(report.key, before);
  EXPECT_TRUE(report.ok) << report.error;
  EXPECT_FALSE(report.fromCache);
  // The old file stays beside the new one, one for each key.
  EXPECT_EQ(FileCount(cache.Root()), 2);
}

// Each value has to differ from the default, or the key would stay the same and the test would
// fail.
INSTANTIATE_TEST_SUITE_P(
    NavMeshCache, ChangedSettings,
    ::testing::Values(Change{"AgentRadius", [](NavigationSettings& s) { s.agentRadius = 0.35f; }},
                      Change{"AgentHeight", [](NavigationSettings& s) { s.agentHeight = 1.6f; }},
                      Change{"AgentClimb", [](NavigationSettings& s) { s.agentClimb = 0.3f; }},
                      Change{"AgentMaxSlope", [](NavigationSettings& s) { s.agentMaxSlope = 30; }},
                      Change{"CellSize", [](NavigationSettings& s) { s.cellSize = 0.15f; }}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(NavMeshCache, MovingOneWallGivesANewKey) {
  ScratchDirectory cache;
  GameRun run(cache.Root());
  const std::uint64_t before = run.navigation.Bake().key;
  // The level has three objects named "Wall"; it doesn't matter which one is found. Settings stay
  // as they were, so the new key can only come from the geometry.
  GameObject::Find("Wall")->transform().Translate({0, 0, 0.5f});
  EXPECT_NE(run.navigation.Bake().key, before);
  EXPECT_FALSE(run.navigation.lastBakeFromCache());
}

TEST_F(CachedNavigationTest, BakeProgressRisesFromZeroToOneBakedOrCached) {
  BuildZigZag();
  // The order matters: the first pass fills the cache that the second one reads.
  for (bool cached : {false, true}) {
    std::vector<float> seen;
    const NavMeshBakeReport& report = navigation.Bake([&](float f) { seen.push_back(f); });
    ASSERT_EQ(report.fromCache, cached);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    // Repeated values pass, but a step backwards does not.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // A real bake has to report at least five steps strictly between the ends; a cached load may
    // jump from 0 to 1.
    if (!cached) {
      EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](float f) { return f > 0 && f < 1; }), 5);
    }
  }
}

TEST_F(CachedNavigationTest, LoadingASceneBakesForItAndAnEmptySceneLeavesNoMesh) {
  engine.scenes().Register("House", [] { BuildZigZag(); });
  engine.scenes().Register("Menu", [] {});
  LogCapture log;
  engine.scenes().LoadScene("House");
  // The test never calls Bake itself; the mesh is expected once a frame has been stepped after the
  // load.
  engine.Step(kFrame);
  ASSERT_TRUE(navigation.HasMesh());
  EXPECT_FALSE(navigation.lastBakeFromCache());
  EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}).status, NavMeshPathStatus::Complete);

  // The same level again: the mesh in place already fits, so nothing is baked or even read.
  engine.scenes().LoadScene("House");
  engine.Step(kFrame);
  EXPECT_TRUE(navigation.HasMesh());
  // Reading the file again would have turned this true.
  EXPECT_FALSE(navigation.lastBakeFromCache());

  engine.scenes().LoadScene("Menu");
  engine.Step(kFrame);
  EXPECT_FALSE(navigation.HasMesh());
  EXPECT_FALSE(NavMesh::IsBaked());
  // The capture spans all three loads, so a scene with nothing to bake must not log either.
  EXPECT_EQ(log.Lines().size(), 0u);
}

struct Surface {
  const char* name;
  void (*build)();
  Vector3 probe;
  float maxDistance;
  std::optional<float> floorHeight;  // empty: nothing walkable that near
};
void PrintTo(const Surface& s, std::ostream* out) { *out << s.name; }

// Uses WithParamInterface because TestWithParam would bring in a second `Test` base next to the
// fixture's.
class Surfaces : public NavigationTest, public ::testing::WithParamInterface<Surface> {};

TEST_P(Surfaces, BecomeFloorOnlyWhereAnAgentCanStand) {
  GetParam().build();
  Bake();
  const std::optional<Vector3> found = NavMesh::SamplePosition(GetParam().probe, GetParam().maxDistance);
  ASSERT_EQ(found.has_value(), GetParam().floorHeight.has_value());
  if (found) {
    EXPECT_NEAR(found->y, *GetParam().floorHeight, 0.06f);
  }
}

// Returns the object so that a test can turn it.
GameObject* Plane(const Vector3& at) {
  GameObject* o = GameObject::Create("Plane");
  o->transform().SetPosition(at);
  o->AddComponent<NavMeshStatic>()->shape = NavMeshShape::Plane;
  return o;
}

// Probes are placed so that no other surface can answer. The table's top is at 0.5 + 1 / 2 = 1 and
// the reach is 0.5, so the ground at 0 is too far. The plane ends at 5, and a probe at 5.6 reaches
// only to 5.1.
INSTANTIATE_TEST_SUITE_P(
    Navigation, Surfaces,
    ::testing::Values(
        Surface{"AWalkableBoxTopIsFloor",
                [] { Floor(-6, -6, 6, 6), StaticBox("Stage", {0, 0.5f, 0}, {4, 1, 4}, true); },
                {0, 1, 0}, 0.1f, 1.0f},
        Surface{"ANonWalkableBoxTopIsNot",
                [] { Floor(-6, -6, 6, 6), StaticBox("Table", {0, 0.5f, 0}, {4, 1, 4}, false); },
                {0, 1, 0}, 0.5f, std::nullopt},
        // Taller than an agent: its inside must not pass for a closed room.
        Surface{"TheInsideOfATallBlockIsSolid", [] { Floor(-6, -6, 6, 6), Wall(-2, -2, 2, 2); },
                {0, 0, 0}, 0.5f, std::nullopt},
        Surface{"TheInsideOfATurnedTallBlockIsSolid",
                [] {
                  Floor(-6, -6, 6, 6);
                  // Turned by 45 degrees, the nearest side is about 1.5 - 0.9 / √2 = 0.86 from the
                  // probe, so a reach of 0.5 stays inside the block.
                  StaticBox("Pillar", {0, 1.5f, 0}, {3, 3, 3}, false)->transform().SetEulerAngles({0, 45, 0});
                },
                {0, 0, 0.9f}, 0.5f, std::nullopt},
        Surface{"ABoxLowEnoughToStepOnIsFloor",
                [] { Floor(-6, -6, 6, 6), StaticBox("Step", {0, 0.15f, 0}, {3, 0.3f, 3}, true); },
                {0, 0.3f, 0}, 0.1f, 0.3f},
        Surface{"APlaneIsTenMetresAcross", [] { Plane({0, 0, 0}); }, {4.5f, 0, 4.5f}, 0.05f, 0.0f},
        Surface{"NothingLiesBeyondThePlanesEdge", [] { Plane({0, 0, 0}); }, {5.6f, 0, 0}, 0.5f, std::nullopt}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(NavigationTest, SamplePositionLooksNoFurtherThanItIsTold) {
  Floor(-6, -6, 6, 6);
  Bake();
  // The floor is 0.5 below the point: 0.4 falls short and 0.6 gets there. A negative reach finds
  // nothing, even from a point on the floor.
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0.5f, 1}, 0.4f));
  const std::optional<Vector3> found = NavMesh::SamplePosition({1, 0.5f, 1}, 0.6f);
  ASSERT_TRUE(found);
  EXPECT_LT(glm::distance(*found, Vector3(1, 0, 1)), 0.01f);
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, -1));
}

TEST_F(NavigationTest, WithoutAMeshQueriesAnswerEmptyAndBakesFailAsValues) {
  LogCapture log;
  EXPECT_FALSE(navigation.Bake().ok);  // nothing marked navigation-static
  // Checked before the next bake, which fails too but does log an error.
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10));
  EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::Invalid);

  Plane({0, 0, 0})->transform().SetEulerAngles({180, 0, 0});  // upside down: a ceiling
  EXPECT_FALSE(navigation.Bake().ok);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "no place is walkable"), 1);

}

TEST(NavigationSettingsOfARun, ACellSizeOfZeroFailsTheBakeAsAValue) {
  Engine engine{EngineSetup{.navigation = {.cellSize = 0}}};
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  // Gives the bake something walkable, so the failure comes from the cell size and not from an
  // empty level.
  Floor(-6, -6, 6, 6);
  LogCapture log;
  EXPECT_FALSE(navigation.Bake().ok);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "cell size"), 1);
  EXPECT_FALSE(navigation.HasMesh());
}

TEST_F(NavigationTest, APathToAPlaceOffTheMeshIsInvalidAndOneToAnIslandPartial) {
  Floor(-6, -6, 6, 6);
  // Leaves a gap from x = 6 to x = 10 that no path can cross.
  Floor(10, -2, 14, 2);
  Bake();
  EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}).status, NavMeshPathStatus::Invalid);
  const NavMeshPath partial = NavMesh::CalculatePath({0, 0, 0}, {12, 0, 0});
  ASSERT_EQ(partial.status, NavMeshPathStatus::Partial);
  // The partial path stops near the first floor's edge at 6, about 0.3 short of it; height is
  // ignored.
  EXPECT_LT(FlatDistance(partial.corners.back(), {5.7f, 0, 0}), 0.15f);
}

TEST_F(NavigationTest, SceneFilesCanMakeBothComponentsAndSetTheirFields) {
  const TypeInfo* marker = TypeRegistry::Find("NavMeshStatic");
  const TypeInfo* agent = TypeRegistry::Find("NavMeshAgent");
  ASSERT_TRUE(marker && agent);
  for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "baseOffset",
                            "updateRotation", "isStopped"})
    EXPECT_TRUE(agent->FindField(field)) << field;
  ASSERT_TRUE(marker->FindField("walkable"));
  const FieldInfo* shape = marker->FindField("shape");
  ASSERT_TRUE(shape && shape->type->kind == FieldKind::Enum);

  GameObject* o = GameObject::Create("Made");
  auto* made = static_cast<NavMeshStatic*>(o->AddComponent(marker->create(), *marker));
  // Sets the enum as a loader would, from name to value to the field's address, without naming the
  // C++ member.
  for (const EnumName& name : shape->type->enumNames)
    if (name.name == "Plane") shape->type->setEnum(shape->address(made), name.value);
  EXPECT_EQ(made->shape, NavMeshShape::Plane);
}

}  // namespace
}  // namespace tiptoe::navtest
