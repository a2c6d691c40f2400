/*
 * Ends the game as won when an object tagged "Player" enters the trigger.
 */
#include "FinishLine.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"

void FinishLine::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().Tag() == "Player") GameFramework::GameManager::EndGame(true);
}
