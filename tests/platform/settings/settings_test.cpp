/*
 * Checks reading from a finished Settings object: getters for each type, key lookup, and what
 * happens on a wrong key or type. The entries are built by hand, without LoadSettings, so its
 * schema checks play no part. Misuse has two outcomes, chosen at build time by TIPTOE_VERIFY_ON.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

SettingEntry Entry(std::string key, SettingValue value) {
  // Takes the type from the position of the held alternative, so SettingType's enumerators must
  // stay in the same order as the alternatives of SettingValue.
  auto type = static_cast<SettingType>(value.index());
  return {{std::move(key), type, value, "A setting.", false}, value, SettingSource::Default, {}};
}

Settings Sample() {
  return Settings({Entry("name", std::string("rook")), Entry("lives", std::int64_t{3}), Entry("view.fov", 72.5),
                   Entry("view.bobbing", true)});
}

TEST(Settings, TypedGettersReturnTheValues) {
  Settings settings = Sample();
  EXPECT_EQ(settings.GetString("name"), "rook");
  EXPECT_EQ(settings.GetInt("lives"), 3);
  EXPECT_FLOAT_EQ(settings.GetFloat("view.fov"), 72.5f);
  EXPECT_TRUE(settings.GetBool("view.bobbing"));
  EXPECT_TRUE(settings.Has("lives"));
  // "view" is only the prefix of two keys, not a setting.
  EXPECT_FALSE(settings.Has("view"));
}

struct MisuseCase {
  std::string expectedError;
  // Makes the wrong call and tells whether the getter gave back the empty value of its type.
  std::function<bool(const Settings&)> returnsTheEmptyValue;
};

TEST(Settings, AskingForAnUnknownKeyOrTheWrongTypeIsAProgrammingError) {
  const std::vector<MisuseCase> cases = {
      {"Settings: no setting 'nmae' exists; add it to the settings schema",
       [](const Settings& s) { return s.GetString("nmae").empty(); }},
      {"Settings: 'name' has type text but was read as integer", [](const Settings& s) { return s.GetInt("name") == 0; }},
      {"Settings: 'lives' has type integer but was read as number",
       [](const Settings& s) { return s.GetFloat("lives") == 0.0f; }},
      {"Settings: 'view.fov' has type number but was read as bool", [](const Settings& s) { return !s.GetBool("view.fov"); }},
      {"Settings: 'view.bobbing' has type bool but was read as text",
       [](const Settings& s) { return s.GetString("view.bobbing").empty(); }},
  };
  Settings settings = Sample();
  for (const MisuseCase& c : cases) {
    SCOPED_TRACE(c.expectedError);
#ifndef TIPTOE_VERIFY_ON
    // Without the macro, misuse logs an error and the getter returns an empty value. A new capture
    // per case keeps an earlier message from satisfying this one.
    LogCapture capture;
    EXPECT_TRUE(c.returnsTheEmptyValue(settings));
    EXPECT_TRUE(capture.Has(LogLevel::Error, c.expectedError));
#else
    // With the macro, the call ends the process, so the death test runs it in a child process.
    EXPECT_DEATH(c.returnsTheEmptyValue(settings), "broken invariant");
#endif
  }
}

}  // namespace
}  // namespace tiptoe
