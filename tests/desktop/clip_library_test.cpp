/*
 * Loads clip libraries from JSON text and checks what lands in the AudioClips registry, what is
 * rejected and what is logged. Trouble comes at two levels: a bad clip is listed in the result
 * while its neighbours still load, whereas a file that cannot be read as a library makes the whole
 * result an error. The registry is reached through static calls, so the test clips carry names of
 * their own starting with "Lib".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/clip_recipes.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ClipLibrary, RegistersClipsWithTheirLengthRecipeAndParametersInRecipeOrder) {
  LogCapture log;
  // The tone's parameters are written in a different order from the recipe's own, which starts
  // with frequency and waveform, so the checks below show that they are matched by name.
  const Result<LoadedClips> r = LoadClipLibraryText(R"({"clips": {
      "LibBeep": {"recipe": "tone", "length": 0.25, "params": {"volume": 0.4, "waveform": "square", "frequency": 660}},
      "LibTune": {"recipe": "melody", "length": 2, "sampleRate": 22050, "notes": [60, 0, 67]}}})",
                                                  "clips.json");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_THAT(r->rejected, ::testing::IsEmpty());
  EXPECT_THAT(r->registered, ElementsAre("LibBeep", "LibTune"));
  const AudioClipPtr beep = AudioClips::Find("LibBeep");
  ASSERT_TRUE(beep);
  EXPECT_FLOAT_EQ(beep->length, 0.25f);
  EXPECT_EQ(beep->recipe, "tone");
  // recipeParams is a plain list of floats; RecipeValues pairs it with the recipe's description so
  // that values can be read by name.
  const RecipeValues v(*FindClipRecipe("tone"), beep->recipeParams);
  EXPECT_FLOAT_EQ(v["frequency"], 660);
  // The word "square" is stored as the number of its enum value, since parameters are floats.
  EXPECT_FLOAT_EQ(v["waveform"], static_cast<float>(Waveform::Square));
  EXPECT_FLOAT_EQ(v["volume"], 0.4f);
  EXPECT_FLOAT_EQ(v["attack"], 0.005f) << "left out: the default";

  const AudioClipPtr tune = AudioClips::Find("LibTune");
  EXPECT_EQ(tune->frequency, 22050);
  const RecipeValues notes(*FindClipRecipe("melody"), tune->recipeParams);
  // The notes come back from the same recipeParams list as the parameter values, in file order and
  // with the 0 kept in place.
  EXPECT_THAT(std::vector<float>(notes.notes().begin(), notes.notes().end()), ElementsAre(60, 0, 67));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ClipLibrary, ARemovedClipIsGoneWhileItsHoldersKeepIt) {
  LogCapture log;
  ASSERT_TRUE(LoadClipLibraryText(R"({"clips": {"LibGone": {"recipe": "noise", "length": 3}}})", "clips.json").ok());
  // This pointer shares ownership of the clip, so the clip outlives its removal from the registry.
  const AudioClipPtr held = AudioClips::Find("LibGone");
  ASSERT_TRUE(held);
  EXPECT_TRUE(AudioClips::Remove("LibGone"));
  EXPECT_FALSE(AudioClips::Find("LibGone"));
  // A second removal finds nothing and returns false; it is not an error.
  EXPECT_FALSE(AudioClips::Remove("LibGone"));
  EXPECT_FLOAT_EQ(held->length, 3);
}

// One broken clip and the complaint expected for it. The first field also becomes the test's name,
// so it may hold only letters, digits and underscores.
struct BadClip {
  const char* what;
  const char* clip;      // the clip object's JSON
  const char* pointer;   // where the error points
  const char* message;   // part of what it says
};
// gtest shows each case by its name rather than its bytes.
void PrintTo(const BadClip& c, std::ostream* out) { *out << c.what; }

class BadClips : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClips, AreRejectedWithTheFileTheKeyAndWhatIsWrongWhileGoodOnesLoad) {
  const BadClip& bad = GetParam();
  LogCapture log;
  // Puts the bad clip in front of a good one, so LibGood registering shows that loading goes on
  // after a rejection.
  const std::string text = std::string(R"({"clips": {"LibBad": )") + bad.clip + R"(, "LibGood": {"recipe": "noise", "length": 1}}})";
  const Result<LoadedClips> r = LoadClipLibraryText(text, "content/sounds/clips.json");
  // The load as a whole succeeds even though a clip is refused; refusals are found in rejected,
  // not in error().
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_EQ(r->rejected.size(), 1u);
  // A rejection reads "file: pointer: message", for example "content/sounds/clips.json:
  // /clips/LibBad/length: ...".
  EXPECT_THAT(r->rejected[0], HasSubstr(std::string("content/sounds/clips.json: ") + bad.pointer + ": "));
  EXPECT_THAT(r->rejected[0], HasSubstr(bad.message));
  EXPECT_THAT(r->registered, ElementsAre("LibGood"));
  // The text that is returned is also logged, word for word and once.
  EXPECT_EQ(log.Count(LogLevel::Error, r->rejected[0]), 1);
}

// The pointer names the offending value when there is one, and the clip itself when a required key
// is absent. List positions count from 0, so the 61.5 in [60, 61.5] is at /notes/1.
INSTANTIATE_TEST_SUITE_P(
    Library, BadClips,
    ::testing::Values(
        BadClip{"unknownRecipe", R"({"recipe": "harp", "length": 1})", "/clips/LibBad/recipe",
                "unknown recipe \"harp\" (known: tone, sweep, noise, melody)"},
        BadClip{"missingRecipe", R"({"length": 1})", "/clips/LibBad", "missing \"recipe\""},
        BadClip{"missingLength", R"({"recipe": "tone"})", "/clips/LibBad", "missing \"length\""},
        BadClip{"zeroLength", R"({"recipe": "tone", "length": 0})", "/clips/LibBad/length", "longer than 0 seconds"},
        BadClip{"textLength", R"({"recipe": "tone", "length": "long"})", "/clips/LibBad/length",
                "expected a number, got a string (\"long\")"},
        BadClip{"unknownParam", R"({"recipe": "tone", "length": 1, "params": {"pitch": 3}})", "/clips/LibBad/params/pitch",
                "recipe 'tone' has no parameter 'pitch' (it has frequency, waveform,"},
        BadClip{"outOfRange", R"({"recipe": "noise", "length": 1, "params": {"cutoff": 50000}})",
                "/clips/LibBad/params/cutoff", "50000 is outside 20…20000"},
        BadClip{"badWord", R"({"recipe": "tone", "length": 1, "params": {"waveform": "wobbly"}})",
                "/clips/LibBad/params/waveform", "unknown waveform \"wobbly\" (known: sine, square, triangle, saw)"},
        BadClip{"notesOnATone", R"({"recipe": "tone", "length": 1, "notes": [60]})", "/clips/LibBad/notes",
                "recipe 'tone' takes no notes"},
        BadClip{"melodyWithoutNotes", R"({"recipe": "melody", "length": 1})", "/clips/LibBad", "needs \"notes\""},
        BadClip{"fractionalNote", R"({"recipe": "melody", "length": 1, "notes": [60, 61.5]})", "/clips/LibBad/notes/1",
                "must be whole"},
        BadClip{"typoKey", R"({"recipe": "tone", "length": 1, "parms": {}})", "/clips/LibBad/parms", "unknown key 'parms'"},
        BadClip{"notAnObject", R"([1, 2])", "/clips/LibBad", "expected an object, got an array of 2"}),
    [](const auto& instance) { return std::string(instance.param.what); });

TEST(ClipLibrary, AFileThatIsNotALibraryIsOneClearError) {
  LogCapture log;
  // Only the start is compared, because the rest of the message depends on where and how parsing
  // failed.
  EXPECT_THAT(LoadClipLibraryText("{\"clips\": [", "a.json").error(), ::testing::StartsWith("a.json: not valid JSON"));
  // 1e999 is well-formed JSON but beyond the range of a double, in either direction. The three
  // closing braces complete the document, so the number is the only thing that can fail.
  for (const char* overflow : {"1e999", "-1e999"})
    EXPECT_EQ(LoadClipLibraryText(std::string(R"({"clips": {"A": {"recipe": "tone", "length": )") + overflow + "}}}",
                                    "c.json")
                    .error(),
                "c.json: not valid JSON: a number is too large to read");
  // This is valid JSON without a "clips" object, which fails the file as a whole instead of giving
  // an empty library.
  EXPECT_EQ(LoadClipLibraryText("{\"sounds\": {}}", "b.json").error(),
            "b.json: expected an object with a \"clips\" object of named clips");
  const Result<LoadedClips> missing = LoadClipLibrary("/nowhere/clips.json");
  // A failed load turns into a report whose single problem is the load's error.
  EXPECT_THAT(ClipLibraryReport(missing).problems, ElementsAre("/nowhere/clips.json: cannot read the clip library"));
  EXPECT_EQ(log.Count(LogLevel::Error, missing.error()), 1);
}

}  // namespace
}  // namespace tiptoe
