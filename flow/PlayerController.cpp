/*
 * Works out the player's final velocity from the marker and ends the level as won after a delay.
 * DelayedEndGame only starts the routine and returns; after the wait, DelayedEG goes through
 * GameManager to end the level and to reach the screen that shows the kills.
 */
#include "flow/PlayerController.h"

#include "ec/Entity.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/ArtilleryHitComponent.h"
#include "ui/LevelCompleteCanvas.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework {

AF_REGISTER_TYPE(PlayerController, engine::Component, "GameFramework.PlayerController");
AF_REGISTER_FIELDS(PlayerController, engine::Component);
AF_REGISTER_METHOD(PlayerController, "DelayedEndGame", &PlayerController::DelayedEndGame);
AF_REGISTER_METHOD(
    PlayerController, "GetFinalVelocity",
    +[](PlayerController& player) { static_cast<void>(player.GetFinalVelocity()); });

void PlayerController::Awake() { entity = GetComponent<EC::Entity>(); }

EC::Entity* PlayerController::Entity() const { return entity.Get(); }
void PlayerController::SetEntity(EC::Entity* value) { entity = value; }

float PlayerController::GetFinalVelocity() const {
  const engine::SceneObject* markerObject = marker.Get();
  if (!markerObject) return 20.0f;
  const float z = markerObject->GetTransform().LocalPosition().z;
  const float mapped = Utility::Utils::MapToRange(z, 4.929103f, 29.81007f, 13.07305f, 29.81007f);
  // The divisor is the width of the marker's range, 29.81007 - 4.929103, which makes `mapped` a
  // fraction of 20. At the low end 13.07305 gives 8.143947 / 24.880966, about 0.327, and so about
  // 6.546; at the high end the fraction is 1.
  return (mapped - 4.929103f) / 24.880966f * 20.0f;
}

// Each call starts a routine of its own.
void PlayerController::DelayedEndGame(float delay) { StartRoutine(DelayedEG(delay)); }

engine::Routine PlayerController::DelayedEG(float delay) {
  co_await engine::Seconds(delay);
  GameManager::EndGame(true);
  // Looked up after the wait, since the level and its UI manager may have changed meanwhile.
  LevelManager* level = GameManager::Level();
  UI::UIManager* ui = level ? level->UI() : nullptr;
  engine::SceneObject* canvas = ui ? ui->CanvasOf(UI::GameCanvas::LevelComplete) : nullptr;
  if (auto* screen = canvas ? canvas->GetComponent<UI::LevelCompleteCanvas>() : nullptr) {
    screen->Show(ArtilleryHitComponent::DestroyedEnemies);
  }
}

void PlayerController::DeclareFields(engine::FieldDeclaration<PlayerController>& fields) {
  fields.Add("marker", &PlayerController::marker);
}

}  // namespace GameFramework
