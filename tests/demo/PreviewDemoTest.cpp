// The preview scene played through scripted input as demo --scene preview
// plays it: the panel of numbered buttons, each press hiding it and playing
// one effect, the panel back once that effect has stopped, the info panel
// and back, and the conveyor belt scrolling all the while.

#include "demo/DemoGame.h"
#include "demo/harness/PreviewDemo.h"
#include "demo/harness/PreviewObserver.h"
#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ParticleBtn.h"
#include "game/UIManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct PreviewRun {
  std::vector<std::string> events;  // the status lines without the belt's offset
  std::vector<float> belt;          // the offset each line ends with
  bool done = false;
};

PreviewRun Play(engine::World& world) {
  PreviewRun run;
  demo::PreviewDemo preview(
      world,
      [&run](const std::string& line) {
        const std::size_t at = line.find(demo::PreviewObserver::kBeltAt);
        ASSERT_NE(at, std::string::npos) << line;
        run.events.push_back(line.substr(0, at));
        run.belt.push_back(std::strtof(line.c_str() + at + std::string(demo::PreviewObserver::kBeltAt).size(), nullptr));
      },
      [](const std::string&) {});
  preview.Run();
  run.done = preview.Done();
  return run;
}

TEST(PreviewDemo, EachPressHidesThePanelUntilItsEffectHasStopped) {
  engine::Debug::Clear();
  engine::World world;
  const PreviewRun run = Play(world);
  ASSERT_TRUE(run.done) << "the preview stalled after: " << (run.events.empty() ? "(none)" : run.events.back());

  const std::vector<std::string> expected = {
      "preview up: 5 effects, 5 numbered buttons in a 380 x 240 container",
      "panel hidden",
      "effect 1 (Fountain) playing",
      "effect 1 (Fountain) done emitting, 30 particles in the air",
      "effect 1 (Fountain) stopped",
      "panel back: the buttons are up",
      "panel hidden",
      "effect 3 (Jet) playing",
      "effect 3 (Jet) done emitting, 30 particles in the air",
      "effect 3 (Jet) stopped",
      "panel back: the buttons are up",
      "panel hidden",
      "info shown",
      "panel back: the buttons are up",
      "info closed",
      "panel hidden",
      "effect 5 (Flare) playing",
      "effect 5 (Flare) done emitting, 30 particles in the air",
      "effect 5 (Flare) stopped",
      "panel back: the buttons are up",
  };
  EXPECT_EQ(run.events, expected);

  // The belt scrolled on between every two lines, within one texture width.
  for (std::size_t i = 0; i < run.belt.size(); ++i) {
    EXPECT_GE(run.belt[i], 0.0f);
    EXPECT_LT(run.belt[i], 1.0f);
  }
  EXPECT_GT(std::set<float>(run.belt.begin(), run.belt.end()).size(), run.belt.size() / 2);

  // The copies of the button template carry their numbers, each in a cell of its own.
  const UIManager* manager = UIManager::Instance();
  ASSERT_NE(manager, nullptr);
  std::vector<engine::Rect> cells;
  for (const engine::Transform* child : manager->Particle_Parent->GetTransform().Children()) {
    const ParticleBtn* button = child->Owner().GetComponent<ParticleBtn>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ParticleIndex_Txt->text, std::to_string(button->Index + 1));
    cells.push_back(child->Owner().GetComponent<engine::RectTransform>()->ScreenRect());
  }
  ASSERT_EQ(cells.size(), 5u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const engine::Rect& a = cells[i];
      const engine::Rect& b = cells[j];
      EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
          << "buttons " << i + 1 << " and " << j + 1 << " overlap";
    }
  }
  for (const engine::LogEntry& entry : engine::Debug::Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
  }
}

// The window's F2 from a level's menu, where the game stands frozen, and back.
TEST(PreviewDemo, ThePreviewIsReachedFromTheGameAndLeftForTheFirstLevel) {
  engine::Debug::Clear();
  engine::World world;
  demo::SetUpDemo(world);
  world.Run(3, 1.0f / 60.0f);
  GameFramework::LevelManager* level = GameFramework::GameManager::Level();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(world.GetTime().timeScale, 0.0f) << "the first level's menu is up";

  demo::TogglePreview(world);
  world.Run(2, 1.0f / 60.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, demo::kPreviewScene);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_EQ(level->UI(), nullptr) << "the preview is no level";
  EXPECT_EQ(world.GetTime().timeScale, 1.0f) << "the preview runs";
  UIManager::Instance()->PlayPS(0);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(UIManager::Instance()->Particles[0]->IsPlaying());

  demo::TogglePreview(world);
  world.Run(2, 1.0f / 60.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(level->level, 0);
  EXPECT_NE(level->UI(), nullptr) << "the first level's screens found again";
  for (const engine::LogEntry& entry : engine::Debug::Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
  }
}

}  // namespace
