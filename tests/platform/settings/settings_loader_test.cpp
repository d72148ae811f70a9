/*
 * Runs LoadSettings end to end on real files in a scratch directory and on a fake environment,
 * checking the values it returns and the exact text of its errors. A value may come from the
 * schema's default, then the settings file, then an environment variable, with the later source
 * winning. Except for the first test, which loads the game's own schema, the tests pass a small
 * schema of their own, so changing the game's settings leaves them alone. Error messages are
 * mostly compared whole, so rewording one in the loader means updating the tables here.
 */
#include "platform/settings/settings_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Stands in for the process environment, so a test neither reads nor changes real variables. The
// map moves into the returned function, which therefore outlives the argument it was built from. A
// name that is missing gives nullopt, while one set to "" gives an empty string; the loader must
// tell these apart, as the empty TIPTOE_VIEW__FOV case further down shows.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// Has one plain setting of each type, plus a secret text and a secret integer. The keys are
// deliberately usable in no particular order: backend.token stands before backend.pin here, yet
// Describe is expected to print backend.pin first.
SettingsSchema TestSchema() {
  return {
      {.key = "name", .type = SettingType::Text, .defaultValue = std::string("guard"), .description = "Who patrols."},
      {.key = "lives",
       .type = SettingType::Integer,
       .defaultValue = std::int64_t{3},
       .description = "Tries left.",
       .range = SettingRange{0, 9}},
      {.key = "view.fov",
       .type = SettingType::Number,
       .defaultValue = 70.0,
       .description = "Field of view.",
       .range = SettingRange{30, 120}},
      {.key = "view.bobbing", .type = SettingType::Bool, .defaultValue = true, .description = "Head bob."},
      {.key = "backend.token",
       .type = SettingType::Text,
       .defaultValue = std::string("builtin-token"),
       .description = "Service token.",
       .secret = true},
      {.key = "backend.pin",
       .type = SettingType::Integer,
       .defaultValue = std::int64_t{0},
       .description = "Service pin.",
       .secret = true,
       .range = SettingRange{0, 9999}},
  };
}

// Gives tests the source and origin of a setting, which the typed getters do not return. A key
// that is not there throws with the key as its message, and GoogleTest reports the exception as a
// failure of that test.
const SettingEntry& EntryFor(const Settings& settings, const std::string& key) {
  for (const SettingEntry& entry : settings.Entries()) {
    if (entry.definition.key == key) return entry;
  }
  throw std::out_of_range(key);
}

TEST(SettingsLoader, TheGameRunsOnItsDefaultsWithNoFileAndNoEnvironment) {
  // Passing nullopt means no file was asked for, which is fine. Naming a file that does not exist
  // is an error instead, as AFileThatCannotBeReadIsAnError checks.
  Result<Settings> result = LoadSettings(std::nullopt, Environment({}));
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->Entries().size(), GameSettingsSchema().size());
  for (const SettingEntry& entry : result->Entries()) {
    EXPECT_EQ(entry.source, SettingSource::Default) << entry.definition.key;
    EXPECT_EQ(entry.value, entry.definition.defaultValue) << entry.definition.key;
  }
}

TEST(SettingsLoader, FileValuesReplaceDefaultsWhetherKeysAreDottedOrNested) {
  // The three texts mean the same settings: dotted keys, a nested object, and a mix in which the
  // view group is split between both forms. Mixing is accepted as long as no single key turns up
  // in both places; 'view.fov' given twice is one of the file problems below.
  const std::vector<std::string> files = {
      R"({"name": "rook", "lives": 5, "view.fov": 90, "view.bobbing": false})",
      R"({"name": "rook", "lives": 5, "view": {"fov": 90, "bobbing": false}})",
      R"({"name": "rook", "lives": 5, "view": {"fov": 90}, "view.bobbing": false})",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    ScratchDirectory dir;
    dir.Write("settings.json", text);
    Result<Settings> result = LoadSettings(dir / "settings.json", Environment({}), TestSchema());
    ASSERT_TRUE(result.ok()) << result.error();
    const Settings& settings = *result;
    EXPECT_EQ(settings.GetString("name"), "rook");
    EXPECT_EQ(settings.GetInt("lives"), 5);
    EXPECT_FLOAT_EQ(settings.GetFloat("view.fov"), 90.0f);
    EXPECT_FALSE(settings.GetBool("view.bobbing"));
    EXPECT_EQ(EntryFor(settings, "view.bobbing").source, SettingSource::File);
    EXPECT_EQ(EntryFor(settings, "view.bobbing").origin, (dir / "settings.json").string());
    // Source is tracked per setting: backend.pin is not in the file, so it keeps its default even
    // though its neighbours came from the file.
    EXPECT_EQ(EntryFor(settings, "backend.pin").source, SettingSource::Default);
  }
}

TEST(SettingsLoader, TheEnvironmentWinsOverTheFileAndTheDefaults) {
  ScratchDirectory dir;
  dir.Write("settings.json", R"({"name": "rook", "lives": 5})");
  // A variable's name is TIPTOE_ plus the key in upper case, with each dot turned into two
  // underscores, so view.fov is read from TIPTOE_VIEW__FOV. Here lives is 3 by default, 5 in the
  // file and 7 in the environment, and 7 wins; name has no variable and stays "rook" from the
  // file.
  Result<Settings> result = LoadSettings(
      dir / "settings.json",
      Environment({{"TIPTOE_LIVES", "7"}, {"TIPTOE_VIEW__FOV", "82.5"}, {"TIPTOE_VIEW__BOBBING", "0"}}), TestSchema());
  ASSERT_TRUE(result.ok()) << result.error();
  const Settings& settings = *result;
  EXPECT_EQ(settings.GetInt("lives"), 7);
  EXPECT_EQ(EntryFor(settings, "lives").source, SettingSource::Environment);
  EXPECT_EQ(EntryFor(settings, "lives").origin, "TIPTOE_LIVES");
  EXPECT_EQ(settings.GetString("name"), "rook");
  EXPECT_FLOAT_EQ(settings.GetFloat("view.fov"), 82.5f);
  EXPECT_FALSE(settings.GetBool("view.bobbing"));
}

TEST(SettingsLoader, DescribeListsEveryKeyWithItsValueAndSourceAndMasksSecrets) {
  ScratchDirectory dir;
  dir.Write("settings.json", R"({"view": {"fov": 90.5}})");
  Result<Settings> result = LoadSettings(
      dir / "settings.json", Environment({{"TIPTOE_BACKEND__TOKEN", "hunter2"}, {"TIPTOE_NAME", "rook"}}),
      TestSchema());
  ASSERT_TRUE(result.ok()) << result.error();
  // Masking belongs to the printed description only; code that asks for the secret still gets the
  // real value.
  EXPECT_EQ(result->GetString("backend.token"), "hunter2");
  // Lines are sorted by key, text values are quoted, and a default shows no origin. A secret is
  // masked even when it still has its default, but the variable that set it is named.
  EXPECT_EQ(result->Describe(),
            "backend.pin = *** (default): Service pin.\n"
            "backend.token = *** (environment TIPTOE_BACKEND__TOKEN): Service token.\n"
            "lives = 3 (default): Tries left.\n"
            "name = \"rook\" (environment TIPTOE_NAME): Who patrols.\n"
            "view.bobbing = true (default): Head bob.\n"
            "view.fov = 90.5 (file " + (dir / "settings.json").string() + "): Field of view.\n");
}

struct FileProblem {
  std::string contents;
  std::string error;  // After "settings file '<path>': ".
};

TEST(SettingsLoader, FileProblemsNameTheFileTheKeyAndWhatWasExpected) {
  // Several rows come in pairs that separate the stages of loading. 1e999 is beyond a double, so
  // reading the JSON fails before any key is known, while 1e30 is a valid double and fails the
  // range check with its key named. 9223372036854775808 is one more than the largest 64-bit signed
  // integer and must be echoed digit for digit. Positions count from 1 and may point just past the
  // text: {"name": "rook" is 15 characters long, so its missing brace is reported at column 16.
  const std::vector<FileProblem> cases = {
      {R"({"lives": 2, "livez": 3})", "unknown key 'livez'"},
      {R"({"view": {"fvo": 1}})", "unknown key 'view.fvo'"},
      {R"({"view.fov.x": 1})", "unknown key 'view.fov.x'"},
      {R"({"lives": 2.5})", "key 'lives' expects an integer in 0…9, got 2.5"},
      {R"({"lives": "3"})", "key 'lives' expects an integer in 0…9, got \"3\""},
      {R"({"lives": 9223372036854775808})", "key 'lives' expects an integer in 0…9, got 9223372036854775808"},
      {R"({"view.fov": true})", "key 'view.fov' expects a number in 30…120, got true"},
      {R"({"view": {"bobbing": "yes"}})", "key 'view.bobbing' expects true or false, got \"yes\""},
      {R"({"name": null})", "key 'name' expects text, got null"},
      {R"({"name": ["a"]})", "key 'name' expects text, got an array"},
      {R"({"name": {"first": "a"}})", "key 'name' expects text, got an object"},
      {R"({"view": 3})", "'view' holds settings such as 'view.bobbing' and expects an object, got 3"},
      {R"({"view.fov": 80, "view": {"fov": 90}})", "key 'view.fov' is given twice"},
      {R"([{"name": "rook"}])", "expected a JSON object at the top level, got an array"},
      {"{\n  \"name\": \"rook\",\n  lives: 3\n}",
       "not valid JSON: line 3, column 3: invalid literal; expected string literal"},
      {"{\"name\": \"rook\"", "not valid JSON: line 1, column 16: unexpected end of input; expected '}'"},
      {"", "not valid JSON: line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
      {R"({"view": {"fov": 1e999}})", "not valid JSON: a number is too large to read"},
      {R"({"view": {"fov": 1e30}})", "key 'view.fov' expects a number in 30…120, got 1e+30"},
      {R"({"lives": -1})", "key 'lives' expects an integer in 0…9, got -1"},
      {R"({"view": {"fov": -1e999}})", "not valid JSON: a number is too large to read"},
  };
  for (const FileProblem& c : cases) {
    SCOPED_TRACE(c.contents);
    ScratchDirectory dir;
    dir.Write("settings.json", c.contents);
    Result<Settings> result = LoadSettings(dir / "settings.json", Environment({}), TestSchema());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "settings file '" + (dir / "settings.json").string() + "': " + c.error);
  }
}

TEST(SettingsLoader, AFileThatCannotBeReadIsAnError) {
  ScratchDirectory dir;
  // Writing a file inside it is what makes "folder" a directory for the second case.
  dir.Write("folder/inside", "");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"missing.json", "cannot read it: No such file or directory"},
      {"folder", "cannot read it: it is a directory"},
  };
  for (const auto& [name, error] : cases) {
    Result<Settings> result = LoadSettings(dir / name, Environment({}), TestSchema());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "settings file '" + (dir / name).string() + "': " + error);
  }
}

TEST(SettingsLoader, UnparsableEnvironmentValuesNameTheVariableTheKeyAndWhatWasExpected) {
  // Values from the environment are plain text, so messages show them in single quotes, where a
  // string from the file keeps its JSON double quotes. A variable that is set but empty is an
  // error and does not fall back to the default. "nan" needs rejecting explicitly or through a
  // range test written to fail on it, because comparisons with NaN are false.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"TIPTOE_LIVES", "many"}}, "environment variable TIPTOE_LIVES: key 'lives' expects an integer in 0…9, got 'many'"},
      {{{"TIPTOE_VIEW__FOV", ""}}, "environment variable TIPTOE_VIEW__FOV: key 'view.fov' expects a number in 30…120, got ''"},
      {{{"TIPTOE_VIEW__FOV", "nan"}},
       "environment variable TIPTOE_VIEW__FOV: key 'view.fov' expects a number in 30…120, got 'nan'"},
      {{{"TIPTOE_VIEW__FOV", "1e30"}},
       "environment variable TIPTOE_VIEW__FOV: key 'view.fov' expects a number in 30…120, got '1e30'"},
      {{{"TIPTOE_VIEW__BOBBING", "yes"}},
       "environment variable TIPTOE_VIEW__BOBBING: key 'view.bobbing' expects true or false, got 'yes'"},
  };
  for (const auto& [variables, error] : cases) {
    Result<Settings> result = LoadSettings(std::nullopt, Environment(variables), TestSchema());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), error);
  }
}

TEST(SettingsLoader, SecretValuesNeverAppearInErrors) {
  // The first two texts are valid JSON with the wrong type for the pin. The last two, an unclosed
  // string and a bare word, break the JSON itself, so the message comes from the parsing stage,
  // where no setting is yet known to be secret.
  const std::vector<std::string> files = {
      R"({"backend": {"pin": "hunter2"}})",
      R"({"backend.pin": ["hunter2"]})",
      R"({"backend.token": "hunter2)",
      R"({"backend.token": hunter2})",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    ScratchDirectory dir;
    dir.Write("settings.json", text);
    Result<Settings> result = LoadSettings(dir / "settings.json", Environment({}), TestSchema());
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr("settings file '"));
    // Looks for "hunter" and not the whole "hunter2", so an error quoting only part of the value
    // fails too.
    EXPECT_THAT(result.error(), Not(HasSubstr("hunter")));
  }
  Result<Settings> result =
      LoadSettings(std::nullopt, Environment({{"TIPTOE_BACKEND__PIN", "hunter2"}}), TestSchema());
  // The key and the allowed range are still shown; only the value is withheld.
  EXPECT_EQ(result.error(),
            "environment variable TIPTOE_BACKEND__PIN: key 'backend.pin' expects an integer in 0…9999, got a value that does not "
            "fit (not shown: the setting is secret)");
}

// Holds the whole message, unlike FileProblem, because schema errors contain no scratch path that
// is known only at run time.
struct SchemaProblem {
  SettingsSchema schema;
  std::string error;
};

// Builds a definition in which only the key can be wrong: text needs no range, and the description
// is filled in.
SettingDefinition Text(std::string key) {
  return {.key = std::move(key), .type = SettingType::Text, .defaultValue = std::string(), .description = "Text."};
}

TEST(SettingsLoader, SchemaMistakesFailTheLoadInsteadOfCrashing) {
  // Starts with a space because it is appended straight after the quoted key.
  const std::string badName = " must be lower-case words of letters, digits and single underscores, joined by dots";
  // The naming rules keep variable names unambiguous: view__fov would share TIPTOE_VIEW__FOV with
  // view.fov, and view_.fov and view._fov would both become TIPTOE_VIEW___FOV. A key cannot also
  // be a group, since "view" in the file would have to be a text and an object at once. The row
  // with an empty description also lacks a range, so it fixes the order of the checks: description
  // first.
  const std::vector<SchemaProblem> cases = {
      {{Text("View.Fov")}, "settings schema: key 'View.Fov'" + badName},
      {{Text("view__fov")}, "settings schema: key 'view__fov'" + badName},
      {{Text("view_.fov")}, "settings schema: key 'view_.fov'" + badName},
      {{Text("view._fov")}, "settings schema: key 'view._fov'" + badName},
      {{Text("view.")}, "settings schema: key 'view.'" + badName},
      {{Text("2d.fov")}, "settings schema: key '2d.fov'" + badName},
      {{Text("view-fov")}, "settings schema: key 'view-fov'" + badName},
      {{Text("")}, "settings schema: key ''" + badName},
      {{Text("fov"), Text("fov")}, "settings schema: key 'fov' is listed twice"},
      {{Text("view"), Text("view.fov")}, "settings schema: key 'view' cannot also be the group of 'view.fov'"},
      {{{.key = "fov", .type = SettingType::Number, .defaultValue = std::int64_t{70}, .description = "Fov."}},
       "settings schema: key 'fov' has type number but its default does not"},
      {{{.key = "fov", .type = SettingType::Number, .defaultValue = 70.0, .description = ""}},
       "settings schema: key 'fov' needs a description"},
      {{{.key = "fov", .type = SettingType::Number, .defaultValue = 70.0, .description = "Fov."}},
       "settings schema: key 'fov' is a number and needs a range"},
      {{{.key = "fov", .type = SettingType::Number, .defaultValue = 70.0, .description = "Fov.", .range = SettingRange{1, 2}}},
       "settings schema: key 'fov' has a default outside its range"},
  };
  for (const SchemaProblem& c : cases) {
    // With no file and an empty environment, the schema is the only thing left that can fail.
    Result<Settings> result = LoadSettings(std::nullopt, Environment({}), c.schema);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.error);
  }
}

}  // namespace
}  // namespace tiptoe
