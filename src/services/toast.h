#pragma once
// A short message over everything (bottom centre) for kSeconds of real time, then gone. A new
// toast replaces one still on screen. Its object, "Toast", survives scene changes.

#include <string>

#include "platform/objects/component.h"

namespace tiptoe {

class Toast : public Component {
 public:
  static constexpr const char* kTypeName = "Toast";
  static constexpr float kSeconds = 2.0f;
  static constexpr int kSortingOrder = 32500;  // above the ads' cards
  static constexpr const char* kObjectName = "Toast";

  // Shows `text` and writes it to the log.
  static void Show(const std::string& text);

  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace tiptoe
