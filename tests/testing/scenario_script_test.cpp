// Scripts are read whole before anything runs: every malformed line fails at once with its file
// and line, and quoted texts keep their blanks and escapes.

#include <gtest/gtest.h>

#include "testing/scenario_script.h"
#include "testing/script_tokens.h"

namespace tiptoe {
namespace {

TEST(ScenarioScript, ReadsCommandsWithQuotedTextsAndSkipsCommentsAndBlankLines) {
  // A hash inside quotes is part of the text, while the one after the closing quote starts a
  // comment.
  auto parsed = ParseScript("# a comment\n\nstart MainMenu\nexpect-text Title \"Say \\\"hi\\\" # not a comment\"  # one\n", "s.play");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const Script& script = *parsed;
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_EQ(script.commands[1].args, (std::vector<std::string>{"Title", "Say \"hi\" # not a comment"}));
}

// One bad line fails the whole parse even though the line before it is good, so no part of a
// broken script can run.
TEST(ScenarioScript, AMalformedLineFailsWithItsFileLineAndWhatWasExpected) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 3", "s.play:2: expected a command, found 'jump'"},
      {"click", "s.play:2: expected 'click OBJECT', found 0 values"},
      {"wait soon", "s.play:2: expected a number, found 'soon'"},
      {"until-scene GamePlay later", "s.play:2: expected a number, found 'later'"},
      {"until GameData.LevelCompleted 2 later", "s.play:2: expected a number, found 'later'"},
      {"until GameData.LevelCompleted", "s.play:2: expected 'until COMPONENT.FIELD VALUE [TIMEOUT]', found 1 values"},
      {"key W pressed", "s.play:2: expected down or up, found 'pressed'"},
      {"expect-active Panel yes", "s.play:2: expected true or false, found 'yes'"},
      {"type \"unclosed", "s.play:2: a quoted text that is not closed"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseScript(std::string("start MainMenu\n") + c.line + "\n", "s.play");
    ASSERT_TRUE(!parsed.ok()) << c.line;
    EXPECT_EQ(parsed.error(), c.message);
  }
}

// The empty text matters most: Quote must still write a pair of quotes for it, or Tokenize would
// return one word instead of two.
TEST(ScenarioScript, QuotedTextsReadBackAsTheyWereWritten) {
  for (std::string text : {"", "plain", "two words", "a \"quote\"", "back\\slash", "# hash"}) {
    Tokens t = Tokenize("type " + Quote(text));
    ASSERT_EQ(t.words.size(), 2u) << text;
    EXPECT_EQ(t.words[1], text);
  }
}

}  // namespace
}  // namespace tiptoe
