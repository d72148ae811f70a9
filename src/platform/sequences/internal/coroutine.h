#pragma once
// The one place that includes the coroutine header, so a compiler that only ships the
// experimental one can still build the runtime.

#if __has_include(<coroutine>)
#include <coroutine>
namespace tiptoe::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tiptoe::coro
#else
#include <experimental/coroutine>
namespace tiptoe::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tiptoe::coro
#endif
