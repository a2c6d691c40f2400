// The demo's levels as files: the kept files are what the recipes write, and
// the road played from them gives the road's state hashes, frame for frame,
// as played from the recipes. When the recipes change on purpose, `make
// levels` writes the files again.

#include "demo/DemoGame.h"
#include "demo/GameManagerObject.h"
#include "demo/LevelFiles.h"
#include "demo/harness/HeadlessDemo.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string KeptFile(int level) {
  return (std::filesystem::path(demo::LevelFiles::KeptDirectory()) / demo::LevelFiles::FileName(level)).string();
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(LevelFiles, TheKeptFilesAreWhatTheRecipesWrite) {
  const std::filesystem::path exported = std::filesystem::path(testing::TempDir()) / "exported-levels";
  std::vector<std::string> warnings;
  ASSERT_TRUE(demo::LevelFiles::Export(exported.string(), warnings));
  for (const std::string& warning : warnings) ADD_FAILURE() << warning;
  for (int level = 1; level <= demo::kLevelCount; ++level) {
    const std::string name = demo::LevelFiles::FileName(level);
    EXPECT_EQ(Text(exported / name), Text(std::filesystem::path(demo::LevelFiles::KeptDirectory()) / name))
        << name << " differs from its recipe; if the recipe changed on purpose, run make levels";
  }
}

TEST(LevelFiles, TheRoadPlayedFromTheFilesGivesTheRoadsHashes) {
  engine::Debug::Clear();
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  ASSERT_TRUE(engine::InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), recording, error))
      << error.ToString();
  const demo::HeadlessDemo::RunReport run = demo::HeadlessDemo::ReplayInFreshWorld(
      recording, [](const std::string&) {}, false, {}, demo::LevelFiles::KeptDirectory());
  EXPECT_TRUE(run.done);
  const std::vector<std::string> kept = Lines(demo::HeadlessDemo::RoadHashesPath());
  ASSERT_FALSE(kept.empty());
  for (std::size_t i = 0; i < std::min(kept.size(), run.hashes.size()); ++i) {
    ASSERT_EQ(run.hashes[i], kept[i]) << "the first hash that differs, line " << i + 1;
  }
  EXPECT_EQ(run.hashes.size(), kept.size());
}

}  // namespace

// A later level's file holds no game manager (the first level makes it and it
// is kept across loads): played on its own, it gets one, and once only.
TEST(LevelFiles, ALaterLevelPlayedOnItsOwnHasItsGameManager) {
  engine::World world;
  demo::SetUpDemoLevel(world, KeptFile(3));
  world.Run(5, 1.0f / 60.0f);
  EXPECT_EQ(world.FindObjectsOfType<GameFramework::GameManager>().size(), 1u);
  for (const engine::LogEntry& entry : world.Log().entries) {
    EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  }
}

TEST(LevelFiles, TheFirstLevelPlayedOnItsOwnKeepsOneGameManager) {
  engine::World world;
  demo::SetUpDemoLevel(world, KeptFile(1));
  world.Run(5, 1.0f / 60.0f);
  EXPECT_EQ(world.FindObjectsOfType<GameFramework::GameManager>().size(), 1u);
}
