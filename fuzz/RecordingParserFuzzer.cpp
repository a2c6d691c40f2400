// libFuzzer entry for the input-recording parser: every input is a recording
// text, and a broken property (ParserProperties) ends the run with its reason.

#include "fuzz/ParserProperties.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto broken = fuzz::ParserProperties::Check(text)) {
    std::fprintf(stderr, "recording parser: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
