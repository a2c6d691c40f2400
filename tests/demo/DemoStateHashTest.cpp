// The road recording's replay reproduces the state hashes kept beside it, line
// for line, as `demo --hash` prints them. When the levels change on purpose,
// `make hash UPDATE=1` writes the file again from the release build.

#include "demo/harness/HeadlessDemo.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReplayRoadHashes() {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  EXPECT_TRUE(engine::InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), recording, error))
      << error.ToString();
  const demo::HeadlessDemo::RunReport run =
      demo::HeadlessDemo::ReplayInFreshWorld(recording, [](const std::string&) {}, false);
  EXPECT_TRUE(run.done);
  return run.hashes;
}

std::vector<std::string> KeptHashes() {
  std::ifstream file(demo::HeadlessDemo::RoadHashesPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(DemoStateHash, TheRoadReplayGivesTheKeptHashes) {
  engine::Debug::Clear();
  const std::vector<std::string> kept = KeptHashes();
  ASSERT_FALSE(kept.empty()) << "nothing read from " << demo::HeadlessDemo::RoadHashesPath();
  const std::vector<std::string> replayed = ReplayRoadHashes();
  for (std::size_t i = 0; i < std::min(kept.size(), replayed.size()); ++i) {
    ASSERT_EQ(replayed[i], kept[i]) << "the first hash that differs, line " << i + 1
                                    << "; if the levels changed on purpose, run make hash UPDATE=1";
  }
  EXPECT_EQ(replayed.size(), kept.size()) << "if the levels changed on purpose, run make hash UPDATE=1";
}

}  // namespace
