#pragma once
// What must hold for the scene-file reader on any text: a file that does not
// check cleanly names the file in every error and builds nothing into a world
// that already holds objects; a clean one builds, and the scene written from
// it reads back cleanly and writes out the same again. Checked by the
// libFuzzer target and by the tests.

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

class SceneFileProperties {
 public:
  // The first property `text` breaks, or none.
  static std::optional<std::string> Check(std::string_view text);
};

}  // namespace fuzz
