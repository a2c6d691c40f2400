/*
 * Turns level numbers into scene loads and binds the level's objects anew after each load. Load
 * checks the index, stores it and requests the scene; the rest happens in OnSceneLoaded, which
 * Init subscribes and which looks up the level's objects, lets BonusSection prepare the level and
 * then tells the listeners. Reload, LoadNext and CanLoadNext count from the active scene and share
 * the same range check.
 */
#include "flow/LevelManager.h"

#include "ec/MusicManager.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "flow/BonusSection.h"
#include "flow/PlayerController.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

namespace GameFramework {

AF_REGISTER_TYPE(LevelManager, engine::Component, "GameFramework.LevelManager");
AF_REGISTER_FIELDS(LevelManager, engine::Component);

using Utility::Utils;

void LevelManager::Init() {
  // Subscribed before the load is requested, so that the start level's own load is handled too.
  sceneLoaded_ = engine::SceneManager::SceneLoaded().Subscribe(*this, &LevelManager::OnSceneLoaded);
  // A start level at or past the count loads nothing; it does not wrap to 0, whatever `loop` says.
  if (level < LevelCount()) engine::SceneManager::LoadScene(level);
}

void LevelManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  // With levelCount 3 in a build of 5 scenes, indexes 3 and 4 end here: no lookup, no bonus
  // section and no onLevelLoaded.
  if (scene.buildIndex >= LevelCount()) {
    // Not a level: what the last level had is gone with it.
    uiManager.Reset();
    playerController.Reset();
    musicManager.Reset();
    return;
  }
  uiManager = Utils::FindInLevel<UI::UIManager>("UIManager");
  playerController = Utils::FindInLevel<PlayerController>("Player");
  musicManager = Utils::FindInLevel<MusicManager>("MusicManager");
  if (hasBonusSection) {
    if (BonusSection* bonus = GetComponent<BonusSection>()) {
      bonus->CheckSections(level);
    } else {
      engine::Debug::LogWarning("LevelManager has no BonusSection on its object: no bonus section is chosen.");
    }
  }
  // Comes last, so that listeners find the new level's references and bonus section already in
  // place.
  onLevelLoaded.Invoke();
}

// The same reference as GetUIManager gives, but without a log line when it is missing.
UI::UIManager* LevelManager::UI() const { return uiManager.Get(); }
void LevelManager::SetUI(UI::UIManager* ui) { uiManager = ui; }
MusicManager* LevelManager::Music() const { return musicManager.Get(); }
void LevelManager::SetMusic(MusicManager* music) { musicManager = music; }

UI::UIManager* LevelManager::GetUIManager() const {
  if (!uiManager) engine::Debug::Log("UIManager not found! (variable is set to null). In GetUIManager() of GameManager");
  return uiManager.Get();
}

PlayerController* LevelManager::GetPlayerController() const {
  if (!playerController) {
    engine::Debug::Log("PlayerController not found! (variable is set to null). In GetPlayerController() of GameManager");
  }
  return playerController.Get();
}

int LevelManager::LevelCount() const {
  const int scenes = engine::SceneManager::SceneCount();
  // In a build of 5 scenes, a levelCount of 3 gives 3, while 0 or 7 gives 5.
  return levelCount > 0 && levelCount < scenes ? levelCount : scenes;
}

bool LevelManager::CanLoad(int newLevel, bool resetOnLast) const {
  const int count = LevelCount();
  // With 3 levels, 2 passes either way and 3 only with resetOnLast; -1 fails even then.
  if (count == 0 || newLevel < 0) return false;
  return newLevel < count || resetOnLast;
}

void LevelManager::Load(int newLevel, bool resetOnLast) {
  const int count = LevelCount();
  if (count == 0) {
    engine::Debug::LogError("No scenes on build settings!");
    return;
  }
  // A negative index is as far out of range as one past the end.
  if (!CanLoad(newLevel, resetOnLast)) {
    engine::Debug::Log("Couldn't load level " + std::to_string(newLevel));
    return;
  }
  // Stored before the load, since OnSceneLoaded passes `level` on to the bonus section. With 3
  // levels, index 3 becomes 0; CanLoad has already made sure that resetOnLast allows it.
  level = newLevel < count ? newLevel : 0;
  engine::SceneManager::LoadScene(level);
}

int LevelManager::ActiveBuildIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

void LevelManager::Reload() { Load(ActiveBuildIndex(), loop); }
void LevelManager::LoadNext() { Load(ActiveBuildIndex() + 1, loop); }
bool LevelManager::CanLoadNext() const { return CanLoad(ActiveBuildIndex() + 1, loop); }

void LevelManager::DeclareFields(engine::FieldDeclaration<LevelManager>& fields) {
  fields.Add("level", &LevelManager::level);
  fields.Add("hasBonusSection", &LevelManager::hasBonusSection);
  fields.Add("loop", &LevelManager::loop);
  fields.Add("levelCount", &LevelManager::levelCount);
  fields.Add("onLevelLoaded", &LevelManager::onLevelLoaded);
}

}  // namespace GameFramework
