#pragma once
// The one place coroutines are included from: the web toolchain's libc++ only
// has the experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace dv::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace dv::co
#else
#include <experimental/coroutine>
namespace dv::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace dv::co
#endif
