#pragma once
// A short message over everything (bottom centre), gone after a couple of seconds of real time.

#include <string>

namespace tiptoe {

class Toast {
 public:
  static constexpr double kSeconds = 2.0;
  // Shows `text` (replacing a toast still on screen) and writes it to the log.
  static void Show(const std::string& text);
};

}  // namespace tiptoe
