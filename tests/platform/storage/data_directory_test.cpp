/*
 * Checks the choice of data directory against a table of environments, each handed over through a
 * lookup on a map, so the real environment is not read.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>

#include <map>

namespace tiptoe {
namespace {

struct DataDirectoryCase {
  std::map<std::string, std::string> environment;
  std::filesystem::path expected;
};

TEST(DataDirectory, FollowsXdgThenHomeThenTheWorkingDirectory) {
  // An empty or relative XDG_DATA_HOME is passed over as if unset, and HOME is tried next. An
  // empty HOME also counts as unset; otherwise the result would be a path starting at the root,
  // /.local/share/tiptoe.
  const std::vector<DataDirectoryCase> cases = {
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/tiptoe"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/tiptoe"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/tiptoe"},
      {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/tiptoe"},
      {{{"HOME", ""}}, "./tiptoe-data"},
      {{}, "./tiptoe-data"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const DataDirectoryCase& c = cases[i];
    auto read = [&](const std::string& name) -> std::optional<std::string> {
      auto found = c.environment.find(name);
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(DefaultDataDirectory(read), c.expected);
  }
}

}  // namespace
}  // namespace tiptoe
