// The parser's properties over texts made here: each prefix of the road
// recording, one-byte edits of a recording, random recordings and known
// malformed lines. The libFuzzer target searches further where clang builds it.

#include "demo/harness/HeadlessDemo.h"
#include "fuzz/ParserProperties.h"
#include "fuzz/RecordingGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using fuzz::ParserProperties;

std::string RoadText() {
  std::ifstream file(demo::HeadlessDemo::RoadRecordingPath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ParserProperties, HoldForEveryPrefixOfTheRoad) {
  const std::string road = RoadText();
  ASSERT_FALSE(road.empty());
  for (std::size_t length = 0; length <= road.size(); ++length) {
    const auto broken = ParserProperties::Check(std::string_view(road).substr(0, length));
    ASSERT_FALSE(broken) << "prefix of " << length << " bytes: " << *broken;
  }
}

TEST(ParserProperties, HoldForEveryOneByteEdit) {
  // Every kind of line the format has.
  const std::string recording =
      "# edits\nscreen 1080 1920\n1 touch 0 began 500 300.5\n2 touch 0 moved 540 -1e-3 key LeftArrow\n"
      "3 touch 0 ended 540 300 keyup LeftArrow\n\n5 down 1 2 move 3 4\r\n6 up 3 4 touch 2 canceled 0 0\n";
  // Characters that break tokens, numbers and lines in every way the format has.
  const std::string edits = " \t\n\r#-.0159eEx:";
  for (std::size_t at = 0; at < recording.size(); ++at) {
    for (const char edit : edits) {
      std::string text = recording;
      text[at] = edit;
      const auto broken = ParserProperties::Check(text);
      ASSERT_FALSE(broken) << "'" << edit << "' at byte " << at << ": " << *broken;
    }
  }
}

TEST(ParserProperties, HoldForRandomRecordings) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    const std::string text = fuzz::RecordingGenerator(seed, {}).Generate(500).ToText();
    const auto broken = ParserProperties::Check(text);
    EXPECT_FALSE(broken) << "seed " << seed << ": " << *broken;
  }
}

TEST(ParserProperties, HoldForMalformedLines) {
  for (const char* text : {"1 touch 0 begun 1 2", "1 key", "screen 0 5", "2 up 1 2\n1 up 1 2", "1", "0 up 1 2",
                           "1 down 1 inf", "1 touch 99999999999 began 1 2", "3 move 1 2 extra", "1 down 1 2\r\nscreen 1 1",
                           "\n\n\n4 keyup Nope   ", "screen 5 5 5", "1 up 1e40 2"}) {
    const auto broken = ParserProperties::Check(text);
    EXPECT_FALSE(broken) << text << ": " << *broken;
  }
}

}  // namespace
