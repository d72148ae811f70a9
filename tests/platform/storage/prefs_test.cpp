/*
 * Checks that a 64-bit integer in the prefs store reads back through the int accessor only when it
 * fits; otherwise the caller's default comes back and one warning is logged.
 */
#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

TEST(Prefs, IntegersThatDoNotFitAnIntReadAsAbsentWithAWarning) {
  struct Case {
    std::int64_t stored;
    bool fits;
  };
  // Held in 64 bits so that kMax + 1 and kMin - 1 below are real values, not int overflow.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (const Case c : {Case{std::int64_t{1} << 40, false}, Case{kMax + 1, false}, Case{kMin - 1, false},
                       Case{kMax, true}, Case{kMin, true}, Case{-7, true}}) {
    SCOPED_TRACE(c.stored);
    ScopedPrefs prefs;
    LogCapture log;
    Prefs::Store().SetInt("Score", c.stored);
    EXPECT_EQ(Prefs::GetInt("Score", 5), c.fits ? static_cast<int>(c.stored) : 5);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Prefs key 'Score' holds"), c.fits ? 0 : 1);
    EXPECT_EQ(Prefs::Store().GetInt("Score"), c.stored);  // the store itself keeps the full range
  }
}

}  // namespace
}  // namespace tiptoe
