// Runs of the demo one after another in one process: each world starts from
// the same game state, whatever the run before it left, so replays of the
// road in fresh worlds write the same log (what `demo --runs N` checks).

#include "demo/harness/HeadlessDemo.h"
#include "ec/LifeComponent.h"
#include "engine/core/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "game/ArtilleryHitComponent.h"
#include "input/Swerving.h"
#include "input/Tapping.h"
#include "pool/Pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GameFramework::GameManager;
using GameFramework::EC::LifeComponent;
using GameFramework::InputFramework::Swerving;
using GameFramework::InputFramework::Tapping;
using ::testing::Contains;
using ::testing::HasSubstr;

engine::InputRecording RoadRecording() {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  EXPECT_TRUE(engine::InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), recording, error))
      << error.ToString();
  return recording;
}

// Everything the gameplay code reaches through its static access points.
struct GameState {
  bool gameEnded = false;
  bool isPaused = false;
  bool hasGameManager = false;
  int destroyedEnemies = 0;
  int analyticsInitialized = 0;
  bool pickupPooled = false;
  bool swerveReportsWithoutInput = false;
  std::size_t gameStartHandlers = 0;
  std::size_t deathHandlers = 0;
  std::size_t tapHandlers = 0;
  std::size_t swerveHandlers = 0;
  std::size_t logEntries = 0;

  static GameState Read() {
    GameState state;
    state.gameEnded = GameManager::gameEnded;
    state.isPaused = GameManager::isPaused;
    state.hasGameManager = GameManager::instance.Get() != nullptr;
    state.destroyedEnemies = ArtilleryHitComponent::DestroyedEnemies;
    state.analyticsInitialized = engine::Analytics::InitializeCount();
    state.pickupPooled = ObjectPool::Pool::GetObject("Pickup") != nullptr;
    state.swerveReportsWithoutInput = Swerving::ShouldUpdateOnNoInput();
    state.gameStartHandlers = GameManager::onGameStart.HandlerCount();
    state.deathHandlers = LifeComponent::onAnyEntityDieDelegate.HandlerCount();
    state.tapHandlers = Tapping::OnTap().HandlerCount();
    state.swerveHandlers = Swerving::OnSwerveUpdate().HandlerCount();
    state.logEntries = engine::Debug::Entries().size();
    return state;
  }
  friend bool operator==(const GameState&, const GameState&) = default;
  friend void PrintTo(const GameState& s, std::ostream* out) {
    *out << "{ended " << s.gameEnded << ", paused " << s.isPaused << ", manager " << s.hasGameManager << ", kills "
         << s.destroyedEnemies << ", analytics " << s.analyticsInitialized << ", pooled " << s.pickupPooled
         << ", swerve without input " << s.swerveReportsWithoutInput << ", handlers " << s.gameStartHandlers << "/"
         << s.deathHandlers << "/" << s.tapHandlers << "/" << s.swerveHandlers << ", log " << s.logEntries << "}";
  }
};

TEST(FreshWorld, ALaterWorldStartsFromTheSameGameStateAsTheFirst) {
  std::optional<engine::World> first(std::in_place);
  const GameState fresh = GameState::Read();
  // A subscription kept past its world.
  std::optional<engine::ScopedConnection> kept(Tapping::OnTap().Subscribe([](engine::SceneObject*) {}));
  Swerving::SetShouldUpdateOnNoInput(true);
  {
    demo::HeadlessDemo game(*first, [](const std::string&) {});
    game.Replay(RoadRecording());
    game.Run();
    ASSERT_TRUE(game.Done());
    // No artillery flies on the road; a kill count left by a run must not carry over either.
    ArtilleryHitComponent::DestroyedEnemies = 5;
    const GameState played = GameState::Read();
    EXPECT_NE(played, fresh) << "the road leaves its mark";
    EXPECT_EQ(played.analyticsInitialized, 1);
    // The road pools nothing of its own; a pool filled in this world must not outlive it.
    engine::SceneObject& coin = first->CreateTemplate("Coin");
    coin.SetTag("Pickup");
    ObjectPool::Pool::CreateObjectPool({{coin, 2}});
    EXPECT_TRUE(GameState::Read().pickupPooled);
  }
  first.reset();

  engine::World second;
  EXPECT_EQ(GameState::Read(), fresh);
  kept.reset();  // its event went with the first world
  EXPECT_EQ(GameState::Read(), fresh);
}

TEST(FreshWorld, TwoRunsInFreshWorldsOfOneProcessWriteTheSameLog) {
  const engine::InputRecording recording = RoadRecording();
  const auto ignore = [](const std::string&) {};
  const demo::HeadlessDemo::RunReport first = demo::HeadlessDemo::ReplayInFreshWorld(recording, ignore, false);
  const demo::HeadlessDemo::RunReport second = demo::HeadlessDemo::ReplayInFreshWorld(recording, ignore, false);
  ASSERT_TRUE(first.done);
  ASSERT_TRUE(second.done);
  EXPECT_EQ(demo::HeadlessDemo::FirstDifference(first.transcript, second.transcript), "");
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.objectsLive, first.objectsLive);
  // The log is the whole road, from the first death to the last, in each run.
  EXPECT_THAT(first.transcript, Contains("[info] Starting Game."));
  EXPECT_THAT(first.transcript, Contains(HasSubstr(": Rifleman A died (any-entity death event);")));
  EXPECT_THAT(first.transcript, Contains(HasSubstr(": Sentry B died (any-entity death event);")));
  EXPECT_THAT(first.transcript, Contains(HasSubstr(": next: Level 3 -> Level 1 (back to the first level)")));
}

TEST(FreshWorld, FirstDifferenceNamesTheFirstLineThatDiffers) {
  const std::vector<std::string> log{"a", "b", "c"};
  const struct {
    std::vector<std::string> later;
    std::string difference;
  } cases[] = {
      {{"a", "b", "c"}, ""},
      {{"a", "x", "c"}, "line 2: b / x"},
      {{"a", "b"}, "line 3: c / (the log ends here)"},
      {{"a", "b", "c", "d"}, "line 4: (the log ends here) / d"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(demo::HeadlessDemo::FirstDifference(log, row.later), row.difference);
  }
}

}  // namespace
