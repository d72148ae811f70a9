/*
 * Checks that Prefs works on the store of the current Engine: in memory by default, or backed by a
 * file passed in EngineSetup. The tests that simulate two runs end the first Engine's scope before
 * creating the second.
 */
#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

TEST(Prefs, IntegersThatDoNotFitAnIntReadAsAbsentWithAWarning) {
  struct Case {
    std::int64_t stored;
    bool fits;
  };
  // The limits are held as 64-bit values so that kMax + 1 and kMin - 1 do not overflow. A plain
  // cast of 1 << 40 to a 32-bit int would give 0, not the fallback 5.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (const Case c : {Case{std::int64_t{1} << 40, false}, Case{kMax + 1, false}, Case{kMin - 1, false},
                       Case{kMax, true}, Case{kMin, true}, Case{-7, true}}) {
    SCOPED_TRACE(c.stored);
    Engine engine;
    LogCapture log;
    Prefs::Store().SetInt("Score", c.stored);
    EXPECT_EQ(Prefs::GetInt("Score", 5), c.fits ? static_cast<int>(c.stored) : 5);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Prefs key 'Score' holds"), c.fits ? 0 : 1);
    EXPECT_EQ(Prefs::Store().GetInt("Score"), c.stored);  // the store itself keeps the full range
  }
}

TEST(Prefs, ARunWithoutAFileLeavesNothingForTheNextRun) {
  {
    Engine first;
    Prefs::SetString("playerName", "Sam");
    Prefs::SetInt("diamond", 40);
    ASSERT_TRUE(Prefs::Save());
  }
  Engine second;
  EXPECT_FALSE(Prefs::HasKey("playerName"));
  EXPECT_EQ(Prefs::GetInt("diamond", -1), -1);
}

TEST(Prefs, ARunMadeWithAFileReadsWhatTheRunBeforeItSaved) {
  ScratchDirectory dir;
  {
    Engine first{EngineSetup{.preferences = OpenPrefsFile(dir / "prefs.json")}};
    Prefs::SetInt("diamond", 40);
    Prefs::SetInt("unsaved", 1);
    ASSERT_TRUE(Prefs::Save());
    // Set after Save and expected to be lost: the second run reads 1, so ending a run must not
    // save by itself.
    Prefs::SetInt("unsaved", 2);
  }
  Engine second{EngineSetup{.preferences = OpenPrefsFile(dir / "prefs.json")}};
  EXPECT_EQ(Prefs::GetInt("diamond"), 40);
  EXPECT_EQ(Prefs::GetInt("unsaved"), 1);
}

}  // namespace
}  // namespace tiptoe
