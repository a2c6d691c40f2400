// The scene-file reader's properties over texts made here: the seed file,
// prefixes of it and one-byte edits of it. The libFuzzer target
// searches further where clang builds it.

#include "fuzz/SceneFileProperties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using fuzz::SceneFileProperties;

std::string Seed() {
  std::ifstream file(std::string(SCENE_FILE_SEEDS) + "/seed.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SceneFileProperties, HoldForTheSeedAndItsPrefixes) {
  const std::string seed = Seed();
  ASSERT_FALSE(seed.empty());
  const auto whole = SceneFileProperties::Check(seed);
  EXPECT_FALSE(whole) << *whole;
  for (std::size_t length = 0; length < seed.size(); length += 7) {
    const auto broken = SceneFileProperties::Check(std::string_view(seed).substr(0, length));
    ASSERT_FALSE(broken) << "prefix of " << length << ": " << *broken;
  }
}

TEST(SceneFileProperties, HoldForOneByteEditsOfTheSeed) {
  const std::string seed = Seed();
  for (std::size_t at = 0; at < seed.size(); at += 3) {
    for (char replacement : {'1', '"', '}'}) {
      std::string edited = seed;
      edited[at] = replacement;
      const auto broken = SceneFileProperties::Check(edited);
      ASSERT_FALSE(broken) << "byte " << at << " as " << replacement << ": " << *broken;
    }
  }
}

}  // namespace
