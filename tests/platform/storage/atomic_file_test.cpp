/*
 * Checks that WriteFileAtomically writes a finished temporary file beside the target and then
 * renames it into place, so the target holds either its old contents or the new ones. The tests
 * look at the directory listing as well as the contents, since a leftover temporary shows only
 * there.
 */
#include "platform/storage/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(AtomicFile, WritesIntoDirectoriesThatDoNotExistYet) {
  ScratchDirectory dir;
  Status result = WriteFileAtomically(dir / "a/b/save.json", "{}\n");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(dir.Read("a/b/save.json"), "{}\n");
  EXPECT_THAT(dir.Names("a/b"), ElementsAre("save.json"));
}

TEST(AtomicFile, ReplacingAFileLeavesOnlyTheNewContents) {
  ScratchDirectory dir;
  // The old text is longer on purpose: overwriting in place without truncating would leave its
  // tail behind "new".
  dir.Write("save.json", "old contents that are longer than the new ones");
  Status result = WriteFileAtomically(dir / "save.json", "new");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(dir.Read("save.json"), "new");
  EXPECT_THAT(dir.Names(), ElementsAre("save.json"));
}

TEST(AtomicFile, StoppingBeforeTheReplaceKeepsTheOldFileAndTheFinishedTemporary) {
  ScratchDirectory dir;
  dir.Write("save.json", "old");
  // The callback runs once the temporary is complete and before the replace; returning false stops
  // there.
  Status result = WriteFileAtomically(dir / "save.json", "new", [] { return false; });
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error(), HasSubstr("interrupted"));
  EXPECT_EQ(dir.Read("save.json"), "old");
  // What a crash at that moment leaves: a complete temporary file that nothing reads.
  std::vector<std::string> names = dir.Names();
  // Must hold before names[0] is read, which relies on the dot file being listed ahead of
  // save.json.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_THAT(names[0], StartsWith(".tiptoe-save-"));
  EXPECT_EQ(dir.Read(names[0]), "new");
}

TEST(AtomicFile, AFailedReplaceReportsTheTargetAndCleansUpTheTemporary) {
  ScratchDirectory dir;
  // Makes save.json a non-empty directory, so the rename fails. Unlike the interrupted case, the
  // temporary is then removed.
  dir.Write("save.json/occupied", "a directory cannot be renamed over");
  Status result = WriteFileAtomically(dir / "save.json", "new");
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error(), HasSubstr("cannot replace '" + (dir / "save.json").string() + "'"));
  EXPECT_THAT(dir.Names(), ElementsAre("save.json"));
}

TEST(AtomicFile, ADirectoryThatCannotBeCreatedIsReported) {
  ScratchDirectory dir;
  dir.Write("blocker", "a file where a directory should be");
  Status result = WriteFileAtomically(dir / "blocker/save.json", "new");
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error(), HasSubstr("cannot create directory '" + (dir / "blocker").string() + "'"));
  EXPECT_EQ(dir.Read("blocker"), "a file where a directory should be");
}

}  // namespace
}  // namespace tiptoe
