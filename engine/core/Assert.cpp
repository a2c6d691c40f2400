/*
 * Reports a failed check on stderr and ends the process.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertionFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: engine assertion failed: %s (%s)\n", file, line, message, condition);
  // Flushed first because abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
