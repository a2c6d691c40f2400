// The whole road of the demo game, played by its scripted player through the
// engine's frame loop exactly as the headless runner plays it: start-up from
// build scene 0, each level's menu with the game frozen, start, end (won and
// lost), next level, retry, pause and resume, and the loop back to the first
// level; with the entities' events on the way.

#include "demo/HeadlessDemo.h"
#include "ec/AnimationComponent.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/AudioSource.h"
#include "engine/Analytics.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "game/ArtilleryHitComponent.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using GameFramework::GameManager;
using GameFramework::UI::GameCanvas;

// The debug log and the demo's own lines in the order they were written.
class Transcript {
 public:
  demo::ScriptedPlayer::LineSink Sink(std::string tag) {
    return [this, tag](const std::string& line) {
      TakeLog();
      // The player's place is checked apart; the event text is what the road reads.
      lines_.push_back(tag + line.substr(0, line.find(demo::LevelObserver::kPlayerAt)));
    };
  }
  const std::vector<std::string>& Lines() {
    TakeLog();
    return lines_;
  }

 private:
  void TakeLog() {
    const auto& entries = engine::Debug::Entries();
    for (; logged_ < entries.size(); ++logged_) lines_.push_back("[log] " + entries[logged_].text);
  }

  std::vector<std::string> lines_;
  std::size_t logged_ = 0;
};

// Every expected line appears, in this order; other lines may come between.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    const auto found = std::find(at, lines.end(), line);
    if (found == lines.end()) {
      ADD_FAILURE() << "missing or out of order: " << line
                    << "\n  after: " << (at == lines.begin() ? std::string("(start)") : *(at - 1));
      return;
    }
    at = found + 1;
  }
}

bool MenuFreezesGame() {
  const GameFramework::LevelManager* level = GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  const engine::SceneObject* menu = ui ? ui->CanvasOf(GameCanvas::Menu) : nullptr;
  return menu && menu->ActiveSelf() && GameManager::isPaused;
}

// While a level's menu is up the game clock and the physics stand still.
class MenuWatch {
 public:
  void AfterFrame(const engine::World& world) {
    if (!MenuFreezesGame()) {
      if (frozenFrames_ > 0) menuFrames_.push_back(frozenFrames_);
      frozenFrames_ = 0;
      return;
    }
    const engine::TimeState& time = world.GetTime();
    if (frozenFrames_++ == 0) {
      clock_ = time.time;
      fixedSteps_ = time.fixedStepCount;
      return;
    }
    EXPECT_EQ(time.timeScale, 0.0f);
    EXPECT_EQ(time.time, clock_) << "the game clock ran behind the menu";
    EXPECT_EQ(time.fixedStepCount, fixedSteps_) << "physics stepped behind the menu";
  }
  // Frames each menu froze the game, in order (the one still up at the end included).
  std::vector<int> MenuFrames() const {
    std::vector<int> frames = menuFrames_;
    if (frozenFrames_ > 0) frames.push_back(frozenFrames_);
    return frames;
  }

 private:
  int frozenFrames_ = 0;
  double clock_ = 0.0;
  std::uint64_t fixedSteps_ = 0;
  std::vector<int> menuFrames_;
};

TEST(DemoRoad, ScriptedPlayerPlaysTheWholeRoad) {
  engine::Debug::Clear();
  engine::World world;
  Transcript transcript;
  demo::HeadlessDemo game(world, transcript.Sink("[status] "), transcript.Sink("[player] "));
  MenuWatch menus;
  for (int frame = 0; frame < demo::HeadlessDemo::kFrameCap && !game.Done(); ++frame) {
    game.StepFrame();
    menus.AfterFrame(world);
  }
  const std::vector<std::string>& lines = transcript.Lines();
  ASSERT_TRUE(game.Done()) << "the road stalled; its last line: " << (lines.empty() ? "(none)" : lines.back());

  // The road through the three levels and back.
  ExpectInOrder(lines, {
                           "[status] level loaded: build index 0 (Level 1)",
                           // The game manager's start-up load of its level brings scene 0 again.
                           "[status] level loaded: build index 0 (Level 1)",
                           "[status] menu up: Level 1, game time frozen",
                           "[player] taps StartButton at (540, 660)",
                           "[status] started: Level 1",
                           "[log] Starting Game.",
                           "[status] playing: menu gone, HUD up",
                           "[player] presses Alpha3: Artillery strike",
                           "[log] Game Ended. Was Level Completed: True",
                           "[status] ended: won, level-complete screen",
                           "[player] reads 2 kills and 200 points on the level-complete screen",
                           "[player] taps NextLevel at (540, 460)",
                           "[status] next: Level 1 -> Level 2",
                           "[status] level loaded: build index 1 (Level 2)",
                           "[status] menu up: Level 2, game time frozen",
                           "[status] started: Level 2",
                           "[log] Player stops at the end of the track.",
                           "[log] Game Ended. Was Level Completed: True",
                           "[status] ended: won, treasure screen",
                           "[player] taps Chest1 at (220, 960)",
                           "[player] taps Chest2 at (540, 960)",
                           "[player] taps Chest3 at (860, 960)",
                           "[player] taps LoadNext at (540, 460)",
                           "[player] taps NextLevel at (540, 460)",
                           "[status] next: Level 2 -> Level 3",
                           "[status] level loaded: build index 2 (Level 3)",
                           "[status] menu up: Level 3, game time frozen",
                           "[status] started: Level 3",
                           "[player] presses Alpha1: Ambush",
                           "[log] Game Ended. Was Level Completed: False",
                           "[status] ended: lost, game-over screen",
                           "[player] taps Retry at (540, 660)",
                           "[status] retry: Level 3",
                           "[status] level loaded: build index 2 (Level 3)",
                           "[status] menu up: Level 3, game time frozen",
                           "[status] started: Level 3",
                           "[player] taps Pause at (100, 1820)",
                           "[status] paused: pause screen up",
                           "[player] taps Resume at (540, 1060)",
                           "[status] resumed: pause screen closed",
                           "[log] Player stops at the end of the track.",
                           "[log] Game Ended. Was Level Completed: True",
                           "[status] ended: won, level-complete screen",
                           "[status] next: Level 3 -> Level 1 (back to the first level)",
                           "[status] level loaded: build index 0 (Level 1)",
                           "[status] menu up: Level 1, game time frozen",
                       });

  // Level 1: three coins from a pool of three, picked up on the run; two
  // soldiers killed, each through the static death event and its death event
  // list, before the delayed end.
  ExpectInOrder(lines, {
                           "[player] presses Alpha1: Coin drop",
                           "[status] pool handed out Coin at z 12",
                           "[status] pool handed out Coin at z 16",
                           "[status] pool handed out Coin at z 20",
                           "[log] Coin Dispenser: the pool has no free pickup left.",
                           "[log] Player picked up Coin.",
                           "[log] Player picked up Coin.",
                           "[log] Player picked up Coin.",
                           "[status] ended: won, level-complete screen",
                       });
  ExpectInOrder(lines, {
                           "[player] presses Alpha2: Gunner fires",
                           "[status] Player hit: 15 damage, 85 health left",
                           "[status] effect MuzzleFlash of Gunner played out",
                       });
  ExpectInOrder(lines, {
                           "[player] presses Alpha3: Artillery strike",
                           "[status] Rifleman A died (any-entity death event)",
                           "[status] Rifleman A death event list: kill count 1",
                           "[status] Rifleman B died (any-entity death event)",
                           "[status] Rifleman B death event list: kill count 2",
                           "[status] Gunner hit: 40 damage, 80 health left",
                           "[status] effect Explosion of Rifleman A played out",
                           "[status] effect Explosion of Rifleman B played out",
                           "[log] Game Ended. Was Level Completed: True",
                       });
  // Level 2: a hit and a kill, then the dead sergeant revived.
  ExpectInOrder(lines, {
                           "[player] presses Alpha1: Skirmish",
                           "[status] Scout hit: 40 damage, 60 health left",
                           "[status] Sergeant died (any-entity death event)",
                           "[status] Sergeant death event list: kill count 3",
                           "[player] presses Alpha2: Field medic",
                           "[status] Sergeant revived with 100 health",
                           "[status] ended: won, treasure screen",
                       });
  // Level 3: the player's own death ends the level as lost.
  ExpectInOrder(lines, {
                           "[player] presses Alpha1: Ambush",
                           "[status] Player died (any-entity death event)",
                           "[status] ended: lost, game-over screen",
                           "[player] presses Alpha2: Return fire",
                           "[status] Sentry A death event list: kill count 4",
                           "[status] Sentry B death event list: kill count 5",
                       });

  for (const engine::LogEntry& entry : engine::Debug::Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
  }
  // A menu per level visit (the start-up reload of scene 0 brings the first
  // one straight back), each holding the game frozen while the player looked.
  const std::vector<int> menuFrames = menus.MenuFrames();
  ASSERT_EQ(menuFrames.size(), 5u);
  for (int frames : menuFrames) EXPECT_GE(frames, 30);
  // Back in scene 0 the reloaded game manager removed itself: one instance, analytics initialised once.
  EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(engine::Analytics::InitializeCount(), 1);
  EXPECT_EQ(ArtilleryHitComponent::DestroyedEnemies, 5);
  // The fresh first level's player is an entity with its stock components, its heartbeat looping.
  const GameFramework::PlayerController* player = GameManager::Level()->GetPlayerController();
  ASSERT_NE(player, nullptr);
  GameFramework::EC::Entity* entity = player->Entity();
  ASSERT_NE(entity, nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::LifeComponent>(), nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::AnimationComponent>(), nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::AudioComponent>(), nullptr);
  const engine::SceneObject* heartbeat = world.Find("New Audio Heartbeat");
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_TRUE(heartbeat->GetComponent<engine::AudioSource>()->IsPlaying());
}

}  // namespace
