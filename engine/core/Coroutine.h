#pragma once
// The web toolchain's library only has the pre-standard coroutine header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ml::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ml::co
#else
#include <experimental/coroutine>
namespace ml::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ml::co
#endif
