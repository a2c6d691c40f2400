#pragma once
// The one object that lives for the whole run: the global game state (ended,
// paused, kept by the world of the run), the start, pause, resume and end of a
// level, and the access point to the current level through its LevelManager.
// Sits on the persistent game-manager object of build scene 0, next to
// LevelManager and BonusSection.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/WorldEvent.h"
#include "engine/scene/WorldValue.h"
#include "engine/time/Routine.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework {

class LevelManager;

class GameManager final : public engine::Component {
  // The game state of a run, kept by its world and fresh in every world.
  struct RunState {
    engine::Ref<GameManager> instance;
    engine::Event<> onGameStart;
    bool gameEnded = false;
    bool isPaused = false;
  };

 public:
  static void DeclareFields(engine::FieldDeclaration<GameManager>& fields);
  // The live game manager; none before the first scene and after it is gone.
  static constexpr engine::WorldValue<&RunState::instance> instance{};
  // Raised by StartGame; an extension point nothing in the game subscribes to.
  static constexpr engine::WorldEvent<&RunState::onGameStart> onGameStart{};
  // True from a completed EndGame until the next StartGame.
  static constexpr engine::WorldValue<&RunState::gameEnded> gameEnded{};
  // True from PauseGame until ResumeGame.
  static constexpr engine::WorldValue<&RunState::isPaused> isPaused{};

  engine::Ref<LevelManager> levelManager;
  // A lost level respawns the player at the activated checkpoint instead of ending.
  bool respawnAtCheckpointOnPlayerDeath = false;

  // The level manager of the live instance; null without one.
  static LevelManager* Level();
  static void SetLevel(LevelManager* level);

  static void StartGame();
  // Ends the level once: further calls are ignored until the next StartGame.
  static void EndGame(bool wasLevelComplete);
  static void PauseGame();
  static void ResumeGame();
  static bool IsGameRunning() { return !gameEnded && !isPaused; }
  static bool IsGamePaused() { return isPaused; }
  // Runs `routine` on the game manager, so that it survives the object that
  // asked for it; does nothing without an instance.
  static engine::RoutineHandle StartPersistentRoutine(engine::Routine routine);

  // The start-up work: analytics, then the level manager's first load.
  void InitGame();

  void Awake() override;

 private:
  static bool RespawnAtCheckpoint();
};

}  // namespace GameFramework
