/*
 * Checks a store of strings and integers that lives in memory and touches its JSON file only in
 * Load and Flush. Load replaces the memory contents, and a file it can't use is moved aside under
 * a numbered name with a warning, so a later Flush does not destroy it. Flush writes through a
 * temporary file, so an interrupted save keeps the previous one. Tests inspect the scratch
 * directory and the captured log, and often open a second store on the same path to see what
 * really reached the disk.
 */
#include "platform/storage/key_value_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/debug_log.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(KeyValueStore, ValuesSurviveAFlushAndAReload) {
  ScratchDirectory dir;
  KeyValueStore store(dir / "prefs.json");
  store.SetString("player.name", "Mïrå 🐈");
  store.SetString("empty", "");
  store.SetInt("best_time", -42);
  // The 64-bit limits show that integers do not pass through a double, which would round
  // 9223372036854775807 up to 9223372036854775808.
  store.SetInt("huge", std::numeric_limits<std::int64_t>::max());
  store.SetInt("tiny", std::numeric_limits<std::int64_t>::min());
  ASSERT_TRUE(store.Flush());

  KeyValueStore reloaded(dir / "prefs.json");
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetString("player.name"), "Mïrå 🐈");
  EXPECT_TRUE(reloaded.HasKey("empty"));
  // A stored empty string is a value, so the fallback must not replace it.
  EXPECT_EQ(reloaded.GetString("empty", "fallback"), "");
  EXPECT_EQ(reloaded.GetInt("best_time"), -42);
  EXPECT_EQ(reloaded.GetInt("huge"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(reloaded.GetInt("tiny"), std::numeric_limits<std::int64_t>::min());
}

TEST(KeyValueStore, TheFileIsASortedJsonObjectSoSavesAreReproducible) {
  ScratchDirectory dir;
  KeyValueStore store(dir / "prefs.json");
  store.SetString("zeta", "last");
  store.SetInt("alpha", 3);
  store.SetString("Mid", "capitals sort first");
  ASSERT_TRUE(store.Flush());
  // Keys are ordered by byte value, not by insertion or alphabet: 'M' is 0x4D and comes before 'a'
  // at 0x61. The indentation and final newline are part of the expected bytes.
  EXPECT_EQ(dir.Read("prefs.json"),
            "{\n"
            "  \"Mid\": \"capitals sort first\",\n"
            "  \"alpha\": 3,\n"
            "  \"zeta\": \"last\"\n"
            "}\n");
}

TEST(KeyValueStore, AKeyHoldsOneValueOfOneType) {
  // The path is never used, because the test calls neither Load nor Flush.
  KeyValueStore store("unused.json");
  store.SetString("door", "open");
  // Reading with the other type's getter gives the fallback and converts nothing.
  EXPECT_EQ(store.GetInt("door", 7), 7);
  // Setting a key replaces both its value and its type, so the string is gone afterwards.
  store.SetInt("door", 1);
  EXPECT_EQ(store.GetInt("door", 7), 1);
  EXPECT_EQ(store.GetString("door", "shut"), "shut");
  store.SetString("door", "open");
  EXPECT_EQ(store.GetString("door"), "open");
  EXPECT_EQ(store.GetInt("door", 7), 7);
}

TEST(KeyValueStore, MissingKeysAnswerWithTheFallback) {
  KeyValueStore store("unused.json");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume"), 0);
  EXPECT_EQ(store.GetInt("volume", 80), 80);
  EXPECT_EQ(store.GetString("volume"), "");
  EXPECT_EQ(store.GetString("volume", "loud"), "loud");
}

TEST(KeyValueStore, DeletedKeysAreGoneFromMemoryAndFromTheNextSave) {
  ScratchDirectory dir;
  KeyValueStore store(dir / "prefs.json");
  store.SetInt("keep", 1);
  store.SetInt("drop", 2);
  store.DeleteKey("drop");
  // Deleting a key that does not exist is allowed and changes nothing.
  store.DeleteKey("never-there");
  EXPECT_FALSE(store.HasKey("drop"));
  EXPECT_TRUE(store.HasKey("keep"));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(dir.Read("prefs.json"), "{\n  \"keep\": 1\n}\n");

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("keep"));
  ASSERT_TRUE(store.Flush());
  // Flushing an empty store writes an empty object; it does not remove the file.
  EXPECT_EQ(dir.Read("prefs.json"), "{}\n");
}

TEST(KeyValueStore, NothingIsWrittenUntilFlushNotEvenWhenTheStoreIsDestroyed) {
  ScratchDirectory dir;
  dir.Write("prefs.json", "{\"volume\": 1}");
  {
    KeyValueStore store(dir / "prefs.json");
    ASSERT_TRUE(store.Load());
    store.SetInt("volume", 2);
    store.SetInt("fresh", 3);
  }
  EXPECT_EQ(dir.Read("prefs.json"), "{\"volume\": 1}");
  {
    // Without a Flush not even the parent directory is created, neither by the constructor nor by
    // SetInt.
    KeyValueStore store(dir / "other/prefs.json");
    store.SetInt("volume", 2);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "other"));
}

TEST(KeyValueStore, LoadReplacesWhatIsInMemoryAndAMissingFileMeansEmpty) {
  ScratchDirectory dir;
  LogCapture capture;
  KeyValueStore store(dir / "prefs.json");
  store.SetInt("unsaved", 1);
  // A missing file is the normal first start, so Load succeeds, but it still drops values that
  // were not flushed.
  EXPECT_TRUE(store.Load());
  EXPECT_FALSE(store.HasKey("unsaved"));

  dir.Write("prefs.json", "{\"saved\": \"yes\"}");
  store.SetInt("unsaved", 1);
  EXPECT_TRUE(store.Load());
  EXPECT_FALSE(store.HasKey("unsaved"));
  EXPECT_EQ(store.GetString("saved"), "yes");
  // Neither the missing file nor the good one may log anything.
  EXPECT_THAT(capture.Lines(), IsEmpty());
}

struct UnusableFileCase {
  std::string contents;
  std::string problem;  // What the warning must say is wrong.
};

TEST(KeyValueStore, AnUnusableFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
  // In the first case the text has 8 characters, so the input ends at column 9. The case with "\0"
  // needs its length of 13 spelled out, since a plain literal would stop at the zero byte and look
  // like a valid file. 1e3 is a whole number but is written as floating point, so it is refused.
  // One bad value makes the whole file unusable; the other keys are not rescued.
  const std::vector<UnusableFileCase> cases = {
      {"{\"a\": 1,", "it is not valid JSON: line 1, column 9"},
      {"", "it is not valid JSON: line 1, column 1"},
      {"{\"a\": 1e999}", "it is not valid JSON: a number is too large to read"},
      {"{\"a\": -1e999}", "it is not valid JSON: a number is too large to read"},
      {std::string("{\"a\": 1}\0junk", 13), "it is not valid JSON: line 1, column 9"},
      {"{\"a\": \"\xff\"}", "it is not valid JSON"},
      {"[1, 2]", "its top level is an array, not an object"},
      {"\"text\"", "its top level is a string, not an object"},
      {"{\"a\": [1]}", "key 'a' holds an array; only strings and integers are kept"},
      {"{\"a\": {\"b\": 1}}", "key 'a' holds an object; only strings and integers are kept"},
      {"{\"a\": 1.5}", "key 'a' holds a floating-point number; only strings and integers are kept"},
      {"{\"a\": 1e3}", "key 'a' holds a floating-point number; only strings and integers are kept"},
      {"{\"a\": true}", "key 'a' holds a boolean; only strings and integers are kept"},
      {"{\"a\": null}", "key 'a' holds null; only strings and integers are kept"},
      {"{\"a\": 9223372036854775808}", "key 'a' holds an integer too large to keep"},
  };
  for (const UnusableFileCase& c : cases) {
    SCOPED_TRACE(c.contents);
    ScratchDirectory dir;
    dir.Write("prefs.json", c.contents);
    KeyValueStore store(dir / "prefs.json");
    // Present only to show that a failed Load empties the memory as well.
    store.SetInt("unsaved", 1);
    // Created after SetInt, so the single line counted below comes from Load.
    LogCapture capture;

    EXPECT_FALSE(store.Load());

    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_FALSE(store.HasKey("a"));
    // The file was renamed and not copied, so the old name is free again.
    EXPECT_THAT(dir.Names(), ElementsAre("prefs.json.corrupt-1"));
    // The moved file must keep its exact bytes, so its contents can still be recovered by hand.
    EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), c.contents);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_THAT(line.text, ::testing::StartsWith("KeyValueStore: cannot use '" + (dir / "prefs.json").string() +
                                                 "': " + c.problem));
    EXPECT_THAT(line.text, ::testing::EndsWith("; moved it to '" + (dir / "prefs.json.corrupt-1").string() +
                                               "' and starting empty"));
  }
}

TEST(KeyValueStore, MovingAsideNeverOverwritesAnEarlierMovedAsideFile) {
  ScratchDirectory dir;
  dir.Write("prefs.json.corrupt-1", "first");
  dir.Write("prefs.json.corrupt-3", "third");
  LogCapture capture;
  KeyValueStore store(dir / "prefs.json");
  // Each move takes the lowest free number. With 1 and 3 taken, "second" goes to 2; then 1 to 3
  // are taken and "fourth" goes to 4.
  for (const std::string contents : {"second", "fourth"}) {
    dir.Write("prefs.json", contents);
    EXPECT_FALSE(store.Load());
  }
  EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), "first");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-2"), "second");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-3"), "third");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-4"), "fourth");
  EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "prefs.json.corrupt-4' and starting empty"), 1);
}

TEST(KeyValueStore, AfterMovingAsideTheNextFlushWritesAFreshFile) {
  ScratchDirectory dir;
  dir.Write("prefs.json", "not json");
  LogCapture capture;
  KeyValueStore store(dir / "prefs.json");
  EXPECT_FALSE(store.Load());
  store.SetInt("volume", 5);
  // Saving is allowed again here because the unusable contents are already kept under the other
  // name.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(dir.Read("prefs.json"), "{\n  \"volume\": 5\n}\n");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), "not json");
}

TEST(KeyValueStore, SaveInterruptedBeforeRenameKeepsThePreviousFile) {
  ScratchDirectory dir;
  const std::string previous = "{\n  \"level\": 1\n}\n";
  dir.Write("prefs.json", previous);
  KeyValueStore store(dir / "prefs.json");
  ASSERT_TRUE(store.Load());
  store.SetInt("level", 2);
  // Stops Flush after its temporary is written and before the rename, the state a crash at that
  // moment would leave.
  store.SetBeforeReplaceHook([] { return false; });
  {
    LogCapture capture;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "KeyValueStore: cannot save '" +
                                                           (dir / "prefs.json").string() + "': interrupted"),
              1);
  }
  EXPECT_EQ(dir.Read("prefs.json"), previous);
  // A second store on the same path plays the part of the restarted game and must see the old
  // level.
  KeyValueStore afterCrash(dir / "prefs.json");
  ASSERT_TRUE(afterCrash.Load());
  EXPECT_EQ(afterCrash.GetInt("level"), 1);

  // The leftover temporary file from the interrupted save gets in nobody's way.
  store.SetBeforeReplaceHook({});
  // The store still holds level 2, since a failed Flush drops nothing, so the save can simply be
  // tried again.
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(afterCrash.Load());
  EXPECT_EQ(afterCrash.GetInt("level"), 2);
}

TEST(KeyValueStore, AFailedFlushLogsAnErrorAndKeepsTheValuesInMemory) {
  ScratchDirectory dir;
  dir.Write("blocker", "a file where the data directory should be");
  KeyValueStore store(dir / "blocker/prefs.json");
  // Setting a value works although the path can't be written; the trouble shows only in Flush.
  store.SetInt("volume", 5);
  LogCapture capture;
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "KeyValueStore: cannot save '" +
                                                         (dir / "blocker/prefs.json").string() +
                                                         "': cannot create directory"),
            1);
  EXPECT_EQ(store.GetInt("volume"), 5);
}

TEST(KeyValueStore, AnUnusableFileThatCannotBeMovedAsideIsNeverSavedOver) {
  ScratchDirectory dir;
  // At the file-name length limit, there is no room for the ".corrupt-<n>" suffix.
  const std::string name(250, 'p');
  // The name has 250 characters and ".corrupt-1" adds 10, giving 260, above the usual limit of
  // 255. The file itself can therefore be created but not moved aside.
  dir.Write(name, "{broken");
  KeyValueStore store(dir / name);
  LogCapture capture;
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "could not move it aside"), 1);

  store.SetInt("volume", 5);
  // The unusable file is still in place and is the only copy of its contents, so Flush refuses to
  // replace it and says why.
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "not saving '" + (dir / name).string() + "'"), 1);
  EXPECT_EQ(dir.Read(name), "{broken");

  // Once the player repairs the file, the store uses it and saves again.
  dir.Write(name, "{}");
  // A successful Load lifts the refusal. It also replaces the memory contents, which is why
  // "volume" has to be set again before the Flush.
  EXPECT_TRUE(store.Load());
  store.SetInt("volume", 5);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(dir.Read(name), "{\n  \"volume\": 5\n}\n");
}

TEST(KeyValueStore, TextThatIsNotUtf8IsRefusedWithAnError) {
  const std::vector<std::string> malformed = {
      "\xff",              // never a UTF-8 byte
      "ab\x80",            // stray continuation byte
      "\xe2\x82",          // truncated sequence
      "\xc0\xaf",          // overlong encoding of '/'
      "\xed\xa0\x80",      // surrogate half
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
  };
  ScratchDirectory dir;
  KeyValueStore store(dir / "prefs.json");
  // A good value comes first, to show that a refused one leaves it untouched.
  store.SetString("name", "kept");
  LogCapture capture;
  for (const std::string& text : malformed) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // The counts below are per malformed text, so lines from the previous round have to go.
    capture.Clear();
    store.SetString("name", text);
    store.SetString(text, "value");
    store.SetInt(text, 1);
    EXPECT_EQ(store.GetString("name"), "kept");
    EXPECT_FALSE(store.HasKey(text));
    EXPECT_EQ(capture.Count(LogLevel::Error, "KeyValueStore: not storing key 'name': its text is not valid UTF-8"), 1);
    // Two, because SetString and SetInt were each called with the malformed text as key. This
    // message does not contain the key, whereas the one for a malformed value can name its valid
    // key.
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "ignoring a key that is not valid UTF-8"), 2);
  }
  EXPECT_TRUE(store.Flush());
}

TEST(KeyValueStore, LoadingRemovesTheTemporariesOfSavesKilledEarlierButNotFreshOnes) {
  ScratchDirectory dir;
  dir.Write("prefs.json", "{\"a\": 1}");
  dir.Write(".tiptoe-save-AbC123", "{\"a\": 2");   // killed before its rename, an hour ago
  dir.Write(".tiptoe-save-Fresh1", "{\"a\": 3}");  // another process is saving right now
  dir.Write("notes.txt", "mine");
  // Load tells an abandoned temporary from one in use by its age, so this file is dated back an
  // hour while the other keeps the time it was just written.
  std::filesystem::last_write_time(dir / ".tiptoe-save-AbC123",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  KeyValueStore store(dir / "prefs.json");
  EXPECT_TRUE(store.Load());
  // The value comes from the real file; leftover temporaries are removed, not recovered from.
  EXPECT_EQ(store.GetInt("a"), 1);
  // Files without the temporary's name pattern, such as "notes.txt", are left alone.
  EXPECT_THAT(dir.Names(), ElementsAre(".tiptoe-save-Fresh1", "notes.txt", "prefs.json"));
}

}  // namespace
}  // namespace tiptoe
