#include "demo/harness/RunnerOutput.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace demo {

std::string WriteProblem(const std::string& path) {
  std::error_code ignored;
  const bool existed = std::filesystem::exists(path, ignored);
  errno = 0;
  // Appending opens for writing without touching what a file already holds.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return std::generic_category().message(errno);
  std::fclose(file);
  if (!existed) std::filesystem::remove(path, ignored);
  return {};
}

void ReportError(const std::string& text) {
  // Without a world the log has no room for it and writes it to standard error itself.
  if (engine::World::CurrentOrNull()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }
  engine::Debug::LogError(text);
}

}  // namespace demo
