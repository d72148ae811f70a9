#pragma once
// The tools of the `tiptoe` executable that play the game without hands: `tiptoe play SCRIPT`,
// `tiptoe autoplay …`, `tiptoe map …` and `tiptoe --headless --replay FILE`. main() adds them to
// its command line and runs whichever was asked for.

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tiptoe {

struct ToolCommands {
  CLI::App* play = nullptr;
  std::string script;
  bool verbose = false;
  std::string record;  // --record FILE (play, autoplay)
  std::string replay;  // --replay FILE (main, map)

  CLI::App* autoplay = nullptr;
  int level = 0;
  std::string outcome = "win";
  bool all = false;

  CLI::App* map = nullptr;
  std::string out;
};

void AddToolCommands(CLI::App& cli, ToolCommands& tools);

// Runs the tool that the command line asked for and returns its exit code, or nullopt when none
// was asked for. `dataDir` is --data-dir (empty: each run gets a fresh temporary directory).
std::optional<int> RunToolCommands(const CLI::App& cli, const ToolCommands& tools, bool headless,
                                   const std::string& dataDir);

}  // namespace tiptoe
