// The level check of `tiptoe validate`: the shipped levels pass it, and each kind of gap a level
// could have is named for the level it breaks.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/game_content.h"
#include "core/level_content_check.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/storage/prefs.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

// Checks the level validation from both sides: the shipped content must give no problems, and a
// copy with one deliberate gap must give the matching message. The gaps are plain text edits to
// the gameplay scene, made in a scratch copy so the shipped files stay untouched. Reports are
// flattened to one problem per line, which lets a failed check print them all.
std::string Joined(const ValidationReport& report) {
  std::string out;
  for (const std::string& line : report.problems) out += line + "\n";
  return out;
}

TEST(LevelContentCheck, TheShippedLevelsHaveEverythingTheirWinningMovesNeed) {
  Engine engine;
  LogCapture log;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  const ValidationReport report = CheckLevelContent(TIPTOE_CONTENT_DIR);
  EXPECT_EQ(Joined(report), "");
  // Guards against a pass that is empty because levels were skipped.
  EXPECT_EQ(report.checked, static_cast<std::size_t>(kLevelCount));
}

// The from text must match the scene file character for character, spaces included; expected needs
// to be only part of the report.
struct Gap {
  const char* what;
  const char* from;  // every occurrence in GamePlay.json…
  const char* to;    // …becomes this
  const char* expected;
};

TEST(LevelContentCheck, EachGapIsReportedForTheLevelItBreaks) {
  // Levels count from 1 but list entries from 0, so emptying level 10's CutCam is reported as
  // entry 9.
  const Gap gaps[] = {
      {"the keypad lock untagged", R"("tag": "pinLock")", R"("tag": "Untagged")",
       "GamePlay: level 1: no keypad lock tagged \"pinLock\" among its Interactables"},
      {"a fractional time limit", R"("LevelTime": 60)", R"("LevelTime": 60.5)", "GamePlay: level 1: LevelTime 60.5"},
      {"no exit trigger", R"("type": "Complete")", R"("type": "BoxCollider")",
       "GamePlay: level 9: no Complete trigger volume at the exit"},
      {"a missing cut-scene rig", R"("Levels/L10/CutCam")", "null", "GamePlay: CutCams entry 9 is empty"},
      {"an empty objective", R"("Steal the laptop from the study, then knock out the doctor with the injection gun.")", R"("")",
       "GamePlay: objective of level 10 is empty"},
      {"no waypoints for the chasing enemy", R"("tag": "EnemyMovement")", R"("tag": "Untagged")",
       "GamePlay: level 5: no waypoints tagged \"EnemyMovement\""},
      {"a fire without its particles", R"("Fire": "House/Furniture/StoveFire")", R"("Fire": null)",
       "GamePlay: level 7: the aim dot's Fire has no particle system"},
  };
  const std::filesystem::path shipped = TIPTOE_CONTENT_DIR;
  std::ifstream in(shipped / "scenes" / "GamePlay.json");
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const Gap& gap : gaps) {
    SCOPED_TRACE(gap.what);
    // A new copy for each gap keeps the edits from adding up. Declared before the engine, it also
    // outlives it.
    ScratchDirectory content;
    std::filesystem::copy(shipped, content.Root(), std::filesystem::copy_options::recursive);
    std::string text = original;
    int replaced = 0;
    // The search resumes after the inserted text because that text may contain the pattern:
    // "LevelTime": 60.5 still holds "LevelTime": 60, and resuming at the same spot would match it
    // forever.
    for (std::size_t at = text.find(gap.from); at != std::string::npos; at = text.find(gap.from, at + std::strlen(gap.to)), ++replaced)
      text.replace(at, std::strlen(gap.from), gap.to);
    // Without a replacement the check would run on the unaltered scene and prove nothing about
    // this gap.
    ASSERT_GT(replaced, 0) << "the scene no longer has " << gap.from;
    content.Write("scenes/GamePlay.json", text);

    Engine engine;
    LogCapture log;
    InstallGameContent(engine, content.Root());
    const std::string errors = Joined(CheckLevelContent(content.Root()));
    // Looks for the message anywhere in the report, since replacing every occurrence can cause
    // further problems in other levels.
    EXPECT_NE(errors.find(gap.expected), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace tiptoe
