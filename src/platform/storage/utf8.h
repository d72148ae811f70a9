#pragma once

#include <string_view>

namespace tiptoe {

// True when `text` is well-formed UTF-8: no stray or truncated sequences, no overlong encodings,
// no surrogate code points and nothing above U+10FFFF. Only such text can be written out as JSON.
bool IsValidUtf8(std::string_view text);

}  // namespace tiptoe
