// The bot on the real levels: it reaches the result it was sent for through input alone, and its
// recording plays back to the very state it ended in.

#include <gtest/gtest.h>

#include "testing/autoplay.h"
#include "testing/replay.h"
#include "testing/state_hash.h"

namespace tiptoe {
namespace {

TEST(Autoplay, ABotRunThatIsCaughtPlaysBackToTheSameFinalState) {
  AutoplayReport report = Autoplay(1, AutoplayOutcome::Caught);
  ASSERT_TRUE(report.reached) << ReportLine(report);
  EXPECT_LT(report.closestEnemy, 2.6f);  // a catch happens inside the doctor's reach
  EXPECT_GT(report.recording.events.size(), 10u);

  ReplayResult replay = Replay(report.recording);
  ASSERT_TRUE(replay.ok) << replay.error;
  EXPECT_EQ(HashText(replay.hash), HashText(report.hash));
  EXPECT_EQ(replay.frames, report.recording.frames);
}

TEST(Autoplay, TheReportLineNamesTheLevelTheOutcomeAndWhereTheBotGaveUp) {
  AutoplayReport report;
  report.level = 7;
  report.wanted = AutoplayOutcome::Timeout;
  report.gameSeconds = 12.25;
  report.stolen = 1;
  report.closestEnemy = 3.5f;
  report.step = "walking to Phone: stuck at (1.0, 0.0, 2.0)";
  EXPECT_EQ(ReportLine(report),
            "level  7  timeout  FAILED      12.2 s  stolen 1  closest enemy   3.5 m  gave up: walking to Phone: stuck at (1.0, 0.0, 2.0)");
  AutoplayOutcome parsed;
  EXPECT_TRUE(ParseOutcome("caught", parsed));
  EXPECT_EQ(parsed, AutoplayOutcome::Caught);
  EXPECT_FALSE(ParseOutcome("draw", parsed));
}

}  // namespace
}  // namespace tiptoe
