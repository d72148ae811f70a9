#pragma once
// The two tiers of error handling, one toolkit:
//
//   TIPTOE_CHECK(cond, ret, msg)  a failure the program expects and survives (a missing file, a
//                                 refused call, a bad record): logs msg as an error and returns
//                                 ret (leave ret empty in a function returning void).
//   TIPTOE_VERIFY(cond, msg)      a broken invariant of our own code: logs where and why, then
//                                 aborts. On in the debug and sanitizer builds (TIPTOE_VERIFY_ON),
//                                 compiled out elsewhere, where cond is not evaluated.
//
// msg is anything a std::string can be built from, evaluated only when cond fails.

#include <string_view>

#include "platform/log/debug_log.h"

namespace tiptoe::detail {

[[noreturn]] void VerifyFailed(std::string_view condition, std::string_view message, const char* file, int line);

}  // namespace tiptoe::detail

#define TIPTOE_CHECK(cond, ret, msg)    \
  do {                                  \
    if (!(cond)) {                      \
      ::tiptoe::Debug::LogError(msg);   \
      return ret;                       \
    }                                   \
  } while (false)

#if defined(TIPTOE_VERIFY_ON)
#define TIPTOE_VERIFY(cond, msg)                                                 \
  do {                                                                           \
    if (!(cond)) ::tiptoe::detail::VerifyFailed(#cond, msg, __FILE__, __LINE__); \
  } while (false)
#else
#define TIPTOE_VERIFY(cond, msg) \
  do {                           \
  } while (false && (cond))
#endif
