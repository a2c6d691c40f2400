#include "flow/RewardMultiplierSection.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"

AF_REGISTER_TYPE(RewardMultiplierSection, engine::Component, "RewardMultiplierSection");

void RewardMultiplierSection::OnCollisionStay(const engine::Collision& collision) {
  CheckForLevelComplete(*collision.collider);
}

void RewardMultiplierSection::CheckForLevelComplete(const engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  lapsedTimeOnSelf += engine::Time::DeltaTime();
  if (lapsedTimeOnSelf >= thresholdStayTimeForCompletion) {
    GameFramework::GameManager::EndGame(true);
    lapsedTimeOnSelf = 0.0f;
  }
}
