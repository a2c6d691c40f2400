#pragma once
// What must hold for the input-recording parser on any text: a failed parse
// leaves the recording it was reading into as it was and names a line and a
// column inside the text; a parsed recording written out and parsed again
// gives the same events (to the bit) and the same screen size. Checked by the
// libFuzzer target and by the tests.

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

class ParserProperties {
 public:
  // The first property `text` breaks, or none.
  static std::optional<std::string> Check(std::string_view text);
};

}  // namespace fuzz
