// libFuzzer entry for the scene-file reader: every input is a file's text, and
// a broken property (SceneFileProperties) ends the run with its reason.

#include "fuzz/SceneFileProperties.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto broken = fuzz::SceneFileProperties::Check(text)) {
    std::fprintf(stderr, "scene-file reader: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
