#pragma once
// Silences the process's standard error for a scope. The sound and video libraries print their
// own complaints there (nine ALSA lines without a sound card, one about XDG_RUNTIME_DIR) before
// they return an error the game reports in one line of its own; around those calls only our line
// should reach the player. The log sinks are not affected unless they write to standard error
// inside the scope, which the calls wrapped here do not do.

namespace tiptoe {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace tiptoe
