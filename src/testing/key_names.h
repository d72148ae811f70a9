#pragma once
// Key names as scripts and recordings spell them: letters ("W"), digits ("5"), and the named keys
// ("Space", "Escape", "Enter", "UpArrow", "F1"…), matched without regard to case.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key.h"

namespace tiptoe {

std::optional<Key> ParseKeyName(std::string_view name);
std::string KeyName(Key key);

}  // namespace tiptoe
