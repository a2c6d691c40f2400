/*
 * Keeps one game manager alive across scene loads and moves the run between started, paused,
 * resumed and ended. Awake claims the instance and hands over to LevelManager, which loads the
 * start level; the static calls then act on the state kept by the world. EndGame decides how a
 * level finishes: a loss may first be turned into a respawn at the checkpoint, and otherwise the
 * result goes to the current level's UI manager.
 */
#include "flow/GameManager.h"

#include "engine/core/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "flow/Checkpoint.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "ui/UIManager.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

namespace GameFramework {

AF_REGISTER_TYPE(GameManager, engine::Component, "GameFramework.GameManager");
AF_REGISTER_FIELDS(GameManager, engine::Component);
// The game state is the run's: a call on any game manager acts on it.
AF_REGISTER_METHOD(GameManager, "StartGame", +[](GameManager&) { GameManager::StartGame(); });
AF_REGISTER_METHOD(
    GameManager, "EndGame", +[](GameManager&, bool wasLevelComplete) { GameManager::EndGame(wasLevelComplete); });
AF_REGISTER_METHOD(GameManager, "PauseGame", +[](GameManager&) { GameManager::PauseGame(); });
AF_REGISTER_METHOD(GameManager, "ResumeGame", +[](GameManager&) { GameManager::ResumeGame(); });

void GameManager::Awake() {
  // Each reload of scene 0 brings a second game manager, which removes itself.
  if (GameManager* live = instance.Get(); live && live != this) {
    engine::World::Current().Destroy(Owner());
    // Returning before InitGame matters: the duplicate would otherwise load its own start level
    // over the one just loaded.
    return;
  }
  // Set before InitGame, because Level() and the other static calls find the manager through it.
  instance = this;
  engine::World::Current().DontDestroyOnLoad(Owner());
  InitGame();
}

void GameManager::InitGame() {
  engine::Analytics::Initialize();
  if (LevelManager* level = levelManager.Get()) {
    level->Init();
  } else {
    engine::Debug::LogError("GameManager has no LevelManager: no level is loaded.");
  }
}

LevelManager* GameManager::Level() {
  GameManager* live = instance.Get();
  return live ? live->levelManager.Get() : nullptr;
}

void GameManager::SetLevel(LevelManager* level) {
  // Without a live manager the value is dropped, not kept for a later one.
  if (GameManager* live = instance.Get()) live->levelManager = level;
}

void GameManager::StartGame() {
  // The flags and the time scale are set before the event, so a subscriber already sees
  // IsGameRunning() as true.
  gameEnded = false;
  ResumeGame();
  onGameStart.Raise();
  engine::Debug::Log("Starting Game.");
}

void GameManager::EndGame(bool wasLevelComplete) {
  if (gameEnded) return;
  // A respawn returns before gameEnded is set, so the next loss is handled the same way; a win
  // skips this test.
  if (!wasLevelComplete && RespawnAtCheckpoint()) return;
  engine::Debug::Log(std::string("Game Ended. Was Level Completed: ") + (wasLevelComplete ? "True" : "False"));
  // Set before the UI lookup, so a level without a UI manager still counts as ended.
  gameEnded = true;
  LevelManager* level = Level();
  UI::UIManager* ui = level ? level->UI() : nullptr;
  if (!ui) return;
  if (wasLevelComplete) {
    ui->LevelCompleted();
  } else {
    ui->LevelFailed();
  }
}

// A loss with the option on goes on at the activated checkpoint; when the
// player cannot be put back there, the level is lost as usual.
bool GameManager::RespawnAtCheckpoint() {
  const GameManager* live = instance.Get();
  if (!live || !live->respawnAtCheckpointOnPlayerDeath) return false;
  Checkpoint* checkpoint = Checkpoint::ActivatedCheckpoint();
  // Each link is looked up only when the one before it exists, so a player that is not null proves
  // the checkpoint is there too, and the last step can use it unchecked.
  LevelManager* level = checkpoint ? live->levelManager.Get() : nullptr;
  PlayerController* player = level ? level->GetPlayerController() : nullptr;
  return player && checkpoint->Respawn(player->Owner());
}

void GameManager::PauseGame() {
  engine::Time::SetTimeScale(0.0f);
  isPaused = true;
}

void GameManager::ResumeGame() {
  // The scale becomes 1, not what it was before the pause, so a slower or faster scale set
  // elsewhere ends here, and in StartGame as well.
  engine::Time::SetTimeScale(1.0f);
  isPaused = false;
}

engine::RoutineHandle GameManager::StartPersistentRoutine(engine::Routine routine) {
  GameManager* live = instance.Get();
  return live ? live->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void GameManager::DeclareFields(engine::FieldDeclaration<GameManager>& fields) {
  fields.Add("levelManager", &GameManager::levelManager);
  fields.Add("respawnAtCheckpointOnPlayerDeath", &GameManager::respawnAtCheckpointOnPlayerDeath);
}

}  // namespace GameFramework
