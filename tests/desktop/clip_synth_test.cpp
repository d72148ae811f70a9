/*
 * Renders clips to samples and measures the result instead of comparing it with stored audio. Peak
 * and RMS show loudness, and counting zero crossings estimates pitch. Most clips are built by hand
 * from a recipe name and a positional parameter list; the last test takes the shipped library
 * through loading, lookup and rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/audio/synth/clip_synth.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/clip_recipes.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

struct Levels {
  float peak = 0, rms = 0;
};

// The squares are summed in double, since a float total loses precision over many thousands of
// samples. An empty list gives zeros instead of a division by zero.
Levels Measure(const std::vector<float>& samples) {
  Levels l;
  double sum = 0;
  for (float s : samples) {
    l.peak = std::max(l.peak, std::abs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
  return l;
}

// The loudest frequency band, roughly: zero crossings per second over two.
float CrossingFrequency(const Pcm& pcm) {
  // A wave changes sign twice per cycle, so a 440 Hz tone lasting one second gives about 880
  // crossings, and 880 / 2 / 1 is 440. A sample of exactly 0 counts as positive.
  int crossings = 0;
  for (std::size_t i = 1; i < pcm.samples.size(); ++i)
    if ((pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0)) ++crossings;
  return static_cast<float>(crossings) / 2 / pcm.seconds();
}

// The parameters are positional and must follow the recipe's own order; the list may stop early,
// as {440} does for a tone.
AudioClip Clip(std::string recipe, float length, std::vector<float> params) {
  AudioClip clip;
  clip.name = "test";
  clip.recipe = std::move(recipe);
  clip.length = length;
  clip.recipeParams = std::move(params);
  return clip;
}

struct RecipeCase {
  const char* what;
  AudioClip clip;
};
// gtest shows each case by its name rather than its bytes.
void PrintTo(const RecipeCase& c, std::ostream* out) { *out << c.what; }

class EachRecipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(EachRecipe, RendersItsLengthAudiblyAndPeaksAtItsVolume) {
  const AudioClip& clip = GetParam().clip;
  const auto pcm = RenderClip(clip);
  ASSERT_TRUE(pcm) << pcm.error();
  EXPECT_EQ(pcm->channels, 1);
  // Length times rate is computed in float and can land just below a whole number, so the expected
  // count is rounded, not truncated.
  EXPECT_EQ(pcm->samples.size(), static_cast<std::size_t>(std::llround(clip.length * static_cast<float>(clip.frequency))));
  const Levels levels = Measure(pcm->samples);
  // Reads the volume by name because its position in the list differs between recipes.
  const float volume = RecipeValues(*FindClipRecipe(clip.recipe), clip.recipeParams)["volume"];
  EXPECT_LE(levels.peak, volume);
  // Together with the line above, this holds the peak within 5% below the volume: for the 0.6
  // tone, above 0.57 and at most 0.6.
  EXPECT_GT(levels.peak, volume * 0.95f) << "levelled to its volume";
  EXPECT_GT(levels.rms, volume * 0.05f) << "more than a click";
  // This matters most for noise, which has to produce the same samples on every render.
  EXPECT_EQ(RenderClip(clip)->samples, pcm->samples) << "the same clip renders the same";
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, EachRecipe,
    ::testing::Values(RecipeCase{"tone", Clip("tone", 0.5f, {440, 0, 0.6f})},
                      RecipeCase{"squareTone", Clip("tone", 0.25f, {880, 1, 0.3f, 0.001f, 0.05f, 30})},
                      RecipeCase{"sweep", Clip("sweep", 1, {880, 110, 3, 1, 0.8f})},
                      RecipeCase{"noise", Clip("noise", 0.4f, {0.5f, 0.001f, 0.2f, 0, 3000, 500, 0.5f, 90})},
                      RecipeCase{"pulses", Clip("noise", 1, {0.5f, 0.001f, 0.02f, 40, 5000, 0, 0, 0, 8, 0.125f})},
                      RecipeCase{"melody", Clip("melody", 2, {120, 2, 2, 0.5f, 0.01f, 0.05f, 0.9f, 45, 0.3f, 0.4f, 60, 64, 67, 0})}),
    [](const auto& instance) { return std::string(instance.param.what); });

TEST(ClipSynth, ATonePlaysItsPitchAndASweepTravelsBetweenItsEnds) {
  // A tolerance of 5 Hz over one second allows for about ten crossings too many or too few.
  const auto tone = RenderClip(Clip("tone", 1, {440}));
  EXPECT_NEAR(CrossingFrequency(*tone), 440, 5);
  // A linear sweep from 200 Hz to 1000 Hz averages 600 Hz.
  const auto sweep = RenderClip(Clip("sweep", 1, {200, 1000, 0, 0}));
  EXPECT_NEAR(CrossingFrequency(*sweep), 600, 10);
}

TEST(ClipSynth, PulsesRepeatTheEnvelopeAtTheirInterval) {
  // Four 10 ms clicks, a quarter second apart, each decaying fast.
  const auto clicks = RenderClip(Clip("tone", 1, {1000, 0, 0.5f, 0.001f, 0.005f, 400, 0, 0, 0, 4, 0.25f}));
  const int rate = clicks->frequency;
  // Measures the stretch between two times in seconds. Both must lie within the one-second clip,
  // as nothing checks the iterators.
  auto window = [&](float from, float to) {
    return Measure({clicks->samples.begin() + static_cast<std::ptrdiff_t>(from * static_cast<float>(rate)),
                    clicks->samples.begin() + static_cast<std::ptrdiff_t>(to * static_cast<float>(rate))});
  };
  // The second click starts at 0.25 s, so this window catches its attack. The next window, 0.20 to
  // 0.24 s, lies in the gap after the first click has died away.
  EXPECT_GT(window(0.25f, 0.26f).peak, 0.2f);
  EXPECT_LT(window(0.20f, 0.24f).peak, 0.01f);
}

TEST(ClipSynth, ClipsWithSamplesPlayThemAndClipsWithNeitherAreRefused) {
  AudioClip recorded;
  recorded.name = "Recorded";
  recorded.frequency = 22050;
  recorded.channels = 2;
  // Four values over two channels make two stereo frames. The last two lie outside -1..1 and come
  // back limited to 1 and -1.
  recorded.samples = {0.5f, -0.5f, 2.0f, -3.0f};
  const auto pcm = RenderClip(recorded);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->samples, (std::vector<float>{0.5f, -0.5f, 1, -1}));

  AudioClip empty;
  empty.name = "Nothing";
  // With no samples to fall back on, an unknown recipe leaves nothing to render, and the error
  // quotes the name.
  empty.recipe = "harp";
  const auto refused = RenderClip(empty);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), "clip 'Nothing' has no samples and no known recipe ('harp')");
}

// The shipped library: every clip the game names is there and sounds.
TEST(ClipSynth, EveryShippedClipRendersAudiblyWithoutClipping) {
  const Result<LoadedClips> loaded = LoadClipLibrary(std::filesystem::path(TIPTOE_CONTENT_DIR) / "sounds" / "clips.json");
  const ValidationReport report = ClipLibraryReport(loaded);
  // problems.front() is evaluated only when the check fails, which is when the report has a
  // problem to show.
  ASSERT_TRUE(report.ok()) << report.problems.front();
  // This list is kept by hand: a clip newly named by the game is covered only once it is added
  // here.
  for (const char* name : {"MainMenuMusic", "GamePlayMusic", "ButtonClick", "DoorOpen", "Grab", "GlassBreak", "Gun", "Punch",
                           "Running", "Die", "Attack", "LevelFail", "JumpScare", "Typewriter", "Scream", "Fire", "Laptop",
                           "Angry"}) {
    const AudioClipPtr clip = AudioClips::Find(name);
    ASSERT_TRUE(clip) << name;
    const auto pcm = RenderClip(*clip);
    ASSERT_TRUE(pcm) << name;
    // Rendering yields a whole number of samples, so the duration may differ slightly from the
    // stated length; 1 ms leaves room for that.
    EXPECT_NEAR(pcm->seconds(), clip->length, 1e-3f) << name;
    const Levels levels = Measure(pcm->samples);
    // Strictly below 1, so no sample touches full scale.
    EXPECT_LT(levels.peak, 1.0f) << name;
    EXPECT_GT(levels.rms, 0.01f) << name;
  }
}

}  // namespace
}  // namespace tiptoe
