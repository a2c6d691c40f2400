#pragma once
// Checks of the engine's own invariants (slot generations, free lists, frame
// phases, sorted contact pairs). A failed check is a bug in the engine, never
// misuse by a caller, which is logged and refused instead: it prints where and
// what broke and aborts. On where the build defines ENGINE_ASSERTIONS (the
// test preset); elsewhere the condition is not evaluated.

namespace engine::detail {
[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace engine::detail

#if defined(ENGINE_ASSERTIONS)
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertionFailed(__FILE__, __LINE__, #condition, message))
#else
// Unevaluated, so that the names it uses still count as used.
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
