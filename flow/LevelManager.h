#pragma once
// Loads level scenes by build index, advances, reloads and loops, and after
// every scene load finds the level's UI manager, player and music manager and
// lets the bonus-section chooser prepare the level. Lives on the persistent
// game-manager object, since its scene-loaded handler stays registered for
// the whole run.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class MusicManager;

namespace GameFramework {

namespace UI {
class UIManager;
}
class PlayerController;

class LevelManager final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<LevelManager>& fields);
  // Build index of the current level; the editor value is the start level.
  int level = 0;
  bool hasBonusSection = true;
  // After the last level, go back to index 0 instead of refusing.
  bool loop = false;
  // How many build scenes, from index 0, are levels; 0, or more than the build
  // has, makes every scene one. A scene past them (a showcase, say) is loaded
  // by index only: it is never the next level, and its load finds no level
  // objects and chooses no bonus.
  int levelCount = 0;
  // Invoked at the end of every scene-loaded handling.
  engine::EventList<> onLevelLoaded;

  // Found anew after every scene load; none when the level lacks them.
  engine::Ref<UI::UIManager> uiManager;
  engine::Ref<MusicManager> musicManager;
  engine::Ref<PlayerController> playerController;

  // Registers the scene-loaded handler and loads the start level.
  void Init();
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

  // The level number players see: level + 1.
  int GetCurrent() const { return level + 1; }
  // The references of the current scene, with a log line when missing.
  UI::UIManager* GetUIManager() const;
  PlayerController* GetPlayerController() const;

  // Loads build index `newLevel`; past the last level it goes to 0 when
  // `resetOnLast`, else it logs and changes nothing.
  void Load(int newLevel, bool resetOnLast);
  // Whether Load(newLevel, resetOnLast) would load a scene.
  bool CanLoad(int newLevel, bool resetOnLast) const;
  // Both start from the active scene's build index, not from `level`.
  void Reload();
  void LoadNext();
  bool CanLoadNext() const;

  UI::UIManager* UI() const;
  void SetUI(UI::UIManager* ui);
  MusicManager* Music() const;
  void SetMusic(MusicManager* music);

 private:
  static int ActiveBuildIndex();
  int LevelCount() const;

  engine::ScopedConnection sceneLoaded_;
};

}  // namespace GameFramework
