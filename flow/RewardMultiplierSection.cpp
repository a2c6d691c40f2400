#include "flow/RewardMultiplierSection.h"

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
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
