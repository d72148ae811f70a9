/*
 * Runs scene texts that each break a rule through LoadSceneText and checks that the load fails
 * cleanly. One parameterised test takes its inputs from a table: a row gives a text and the
 * fragments its error must contain, and the templates it may use come from an in-memory map
 * instead of files. For a row the test also checks that the error is logged once, that no object
 * survives, and that ValidateSceneText gives the same error without building anything. Two plain
 * tests at the end cover a scene that must load despite duplicate paths and a file that doesn't
 * exist. A new kind of mistake normally needs only a new row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_test_components.h"

namespace tiptoe {
namespace {

using scenetest::WithTemplates;
using ::testing::HasSubstr;

struct BadScene {
  // Doubles as the test's name after punctuation and spaces become underscores, so two rows must
  // still differ after that change.
  const char* what;
  // A std::string and not a C string, because one row holds a NUL byte that would otherwise cut
  // the text short.
  std::string text;
  std::vector<std::string> fragments;  // each must appear in the one error
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadScene's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadScene& b, std::ostream* out) { *out << b.what; }

// Wraps a complete JSON object, braces included, as the fields of one SceneProbe on one object.
// Errors inside it therefore start at /objects/0/components/0/fields. Object A is alone in the
// scene, so a reference to 'Nowhere' finds nothing, while a reference to 'A' finds an object that
// has no hinge.
std::string Probe(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": )" + fields + "}]}]}";
}

// Builds a chain of single children by writing the openings first and then as many closings.
// Nested(2) gives an object L holding an L whose children array is empty, so the number of nested
// objects equals levels.
std::string Nested(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// Each Chain template is an instance of the next one, deeper than templates may nest.
std::map<std::string, std::string> WithChain(std::map<std::string, std::string> templates) {
  // The bound is inclusive. With a limit of 32, as the expected message states, this defines
  // Chain0 to Chain32, and Chain32 names a Chain33 that doesn't exist. The nesting error therefore
  // has to be raised before that last name is reported as missing.
  for (std::size_t i = 0; i <= kMaxTemplateNesting; ++i)
    templates["Chain" + std::to_string(i)] = R"({"template": "Chain)" + std::to_string(i + 1) + R"("})";
  return templates;
}

// Templates that are wrong only when something uses them. Loop and Knot contain each other, Broken
// is valid JSON with a string where speed needs a number, and Door is sound and serves as the
// target of bad overrides. The same map goes to each row, so an unused bad template must not
// disturb the others.
const std::map<std::string, std::string> kTemplates = WithChain({
    {"Loop", R"({"name": "Loop", "children": [{"template": "Knot"}]})"},
    {"Knot", R"({"name": "Knot", "children": [{"template": "Loop"}]})"},
    {"Broken", R"({"name": "Broken", "components": [{"type": "SceneProbe", "fields": {"speed": "fast"}}]})"},
    {"Door", R"({"name": "Door", "children": [{"name": "Hinge", "components": [{"type": "SceneHinge"}]}]})"},
});

// Positions are line:column, counted from 1. In the first row the second line's closing brace,
// right after the stray comma, is column 16; a 15-character document followed by a NUL fails at
// 1:16, and one followed by a space and a second document at 1:17. The NUL row passes a length of
// 5 because a plain literal would end at its first byte. In paths, ~1 is JSON Pointer's escape for
// a slash inside a key, so the key Hinge/SceneHinge.angle shows up as Hinge~1SceneHinge.angle.
// 1e30 parses and fails a range check, whereas 1e999 is beyond a double and fails while reading.
const BadScene kBadScenes[] = {
    {"syntax error", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", {"scenes/Test.json:2:16: JSON syntax error"}},
    {"top level not an object", "[1]", {"scenes/Test.json: expected an object"}},
    {"unknown scene key", R"({"object": []})", {"/object: unknown key 'object'"}},
    {"unknown object key", R"({"objects": [{"name": "A", "compnents": []}]})", {"/objects/0/compnents: unknown key 'compnents'"}},
    {"object without a name", R"({"objects": [{"tag": "A"}]})", {"/objects/0: an object needs a \"name\""}},
    {"name with a slash", R"({"objects": [{"name": "A/B"}]})", {"/objects/0/name: an object's name can't contain '/'"}},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     {"/objects/0/components/0/type: unknown component type 'Nope'"}},
    {"unknown field", Probe(R"({"sped": 1})"), {"/objects/0/components/0/fields/sped: SceneProbe has no field 'sped'", "speed"}},
    {"string for a number", Probe(R"({"speed": "fast"})"), {"/fields/speed: expected a number, got a string (\"fast\")"}},
    {"null for a number", Probe(R"({"speed": null})"), {"/fields/speed: expected a number, got null"}},
    {"fraction for an int", Probe(R"({"count": 2.5})"), {"/fields/count: expected an integer, got the number 2.5"}},
    {"int out of range", Probe(R"({"count": 3000000000})"), {"/fields/count: the number 3000000000 is out of range"}},
    {"number outside the field's range", Probe(R"({"speed": 1e30})"),
     {"/fields/speed: the number 1e+30 is outside speed's range -100…100"}},
    {"number too large to read", Probe(R"({"speed": 1e999})"), {"scenes/Test.json: not valid JSON: a number is too large to read"}},
    {"huge scale", R"({"objects": [{"name": "A", "transform": {"scale": 1e30}}]})",
     {"/objects/0/transform/scale: the scale 1e+30 is outside 0.0001…10000"}},
    {"tiny scale", R"({"objects": [{"name": "A", "transform": {"scale": [1, 1e-30, 1]}}]})",
     {"/transform/scale: the scale 1e-30 is outside"}},
    {"far position", R"({"objects": [{"name": "A", "transform": {"position": [0, 0, 1e30]}}]})",
     {"/transform/position: the coordinate 1e+30 is outside the world's range -100000…100000"}},
    {"junk after the document", std::string(R"({"objects": []})") + std::string("\0junk", 5),
     {"scenes/Test.json:1:16: JSON syntax error: a NUL byte"}},
    {"a second document", R"({"objects": []} {"objects": []})", {"scenes/Test.json:1:17: JSON syntax error"}},
    {"short vector", Probe(R"({"size": [1, 2]})"), {"/fields/size: expected an array of 3 numbers [x, y, z], got an array of 2"}},
    {"unknown enum name", Probe(R"({"mode": "Dancing"})"), {"/fields/mode: expected one of Patrolling, Chasing, Sleeping"}},
    {"colour in bytes", Probe(R"({"tint": [255, 0, 0]})"), {"/fields/tint/0: colour components are 0…1, got 255"}},
    {"malformed hex colour", Probe(R"({"tint": "#12345"})"), {"/fields/tint: expected a colour"}},
    {"unknown record field in an array", Probe(R"({"levels": [{"level": "A"}, {"levl": "B"}]})"),
     {"/fields/levels/1/levl: LevelSetting has no field 'levl'"}},
    {"record as a number", Probe(R"({"difficulty": 3})"), {"/fields/difficulty: expected an object with the fields of Difficulty"}},
    {"reference to nothing", Probe(R"({"target": "Nowhere"})"), {"/fields/target: no object at path 'Nowhere'"}},
    {"reference in an array to nothing", Probe(R"({"waypoints": ["A", "A/B"]})"), {"/fields/waypoints/1: no object at path 'A/B'"}},
    {"reference to a shared path",
     R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "SceneProbe", "fields": {"target": "B"}}]}]})",
     {"/objects/2/components/0/fields/target: the path 'B' is shared by 2 objects"}},
    {"component reference to an object without one", Probe(R"({"hinge": "A"})"), {"/fields/hinge: 'A' has no SceneHinge component"}},
    {"unknown asset", Probe(R"({"sound": "Bang"})"), {"/fields/sound: no Sound named 'Bang'"}},
    {"unknown layer name", R"({"objects": [{"name": "A", "layer": "Guards"}]})", {"/objects/0/layer: unknown layer 'Guards'", "11 Interactable"}},
    {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", {"/objects/0/layer: layers are 0…31"}},
    {"layer renamed", R"({"layers": {"11": "Doors"}, "objects": []})", {"/layers/11: layer 11 is already named 'Interactable'"}},
    {"missing template", R"({"objects": [{"template": "Ghost"}]})", {"/objects/0/template: no template named 'Ghost'"}},
    {"template cycle", R"({"objects": [{"template": "Loop"}]})", {"template cycle: Loop -> Knot -> Loop"}},
    {"error inside a template", R"({"objects": [{"template": "Broken"}]})",
     {"templates/Broken.json: /components/0/fields/speed: expected a number", "used at scenes/Test.json: /objects/0/template"}},
    {"override of a missing object", R"({"objects": [{"template": "Door", "overrides": {"Nope/SceneHinge.angle": 1}}]})",
     {"/objects/0/overrides/Nope~1SceneHinge.angle: the template has no object 'Nope'"}},
    {"override of a missing component", R"({"objects": [{"template": "Door", "overrides": {"Hinge/SceneLock.code": 1}}]})",
     {"/overrides/Hinge~1SceneLock.code: 'Hinge' has no SceneLock component"}},
    {"override of an unknown property", R"({"objects": [{"template": "Door", "overrides": {"visible": false}}]})",
     {"/overrides/visible: unknown override 'visible'"}},
    {"override with a wrong value", R"({"objects": [{"template": "Door", "overrides": {"Hinge/SceneHinge.angle": "wide"}}]})",
     {"/overrides/Hinge~1SceneHinge.angle: expected a number"}},
    {"templates nested too deep", R"({"objects": [{"template": "Chain0"}]})", {"templates nest deeper than 32 levels"}},
    {"objects nested too deep", Nested(kMaxSceneDepth + 2), {"objects nest deeper than 64 levels"}},
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneFileErrors, GiveOneErrorWithTheFilePathAndExpectationAndBuildNothing) {
  Engine engine;
  LogCapture capture;
  // Counted after the engine exists, so handles the engine itself may hold are part of the
  // baseline and only leftovers of the load can change the number.
  const std::size_t handlesBefore = HandleTable::LiveCount();
  const Result<std::vector<GameObject*>> result = LoadSceneText(GetParam().text, "scenes/Test.json", WithTemplates(kTemplates));
  // Stops here if the load succeeds, since the checks below need an error to compare.
  ASSERT_FALSE(result.ok());
  for (const std::string& fragment : GetParam().fragments) EXPECT_THAT(result.error(), HasSubstr(fragment));
  EXPECT_TRUE(engine.world().ActiveScene().roots().empty());
  EXPECT_EQ(HandleTable::LiveCount(), handlesBefore) << "no object or component may outlive a failed load";
  // One captured line in total, and the next check shows that it is the returned error at Error
  // level. Together they rule out follow-up messages, such as a second complaint from a later
  // stage about the same mistake.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, result.error()), 1);
  // The same text is rejected the same way without an engine or a build.
  EXPECT_EQ(ValidateSceneText(GetParam().text, "scenes/Test.json", WithTemplates(kTemplates)).error(), result.error());
}

// GoogleTest refuses test names with spaces or punctuation, hence the generator. For example,
// "object without a name" runs as object_without_a_name.
INSTANTIATE_TEST_SUITE_P(EachClassOfMistake, SceneFileErrors, ::testing::ValuesIn(kBadScenes),
                         [](const auto& instance) {
                           std::string name = instance.param.what;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Counterpart of the table's shared-path row: two roots named Chair are an error only when a
// reference has to choose between them.
TEST(SceneFileErrorsOutsideTheTable, SharedPathsAreFineWhileNoReferenceNeedsThem) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneText(R"({"objects": [{"name": "Chair"}, {"name": "Chair"}]})", "scenes/Test.json");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->size(), 2u);
}

// Nothing was read, so the message has the path as given and no position or JSON path.
TEST(SceneFileErrorsOutsideTheTable, AMissingFileIsReportedByName) {
  Engine engine;
  LogCapture capture;
  const Result<std::vector<GameObject*>> result = LoadSceneFile("/nonexistent/scenes/Nothing.json");
  EXPECT_THAT(result.error(), HasSubstr("/nonexistent/scenes/Nothing.json: can't be read"));
}

}  // namespace
}  // namespace tiptoe
