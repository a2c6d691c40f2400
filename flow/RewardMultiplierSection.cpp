/*
 * Adds up the time the player touches a tile, as a trigger or as a solid collider, and ends the
 * level as won at the threshold.
 */
#include "flow/RewardMultiplierSection.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(RewardMultiplierSection, engine::Component, "RewardMultiplierSection");
AF_REGISTER_FIELDS(RewardMultiplierSection, engine::Component);

void RewardMultiplierSection::OnCollisionStay(const engine::Collision& collision) {
  CheckForLevelComplete(*collision.collider);
}

void RewardMultiplierSection::CheckForLevelComplete(const engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  // At 0.02 seconds a step, the default threshold of 1 second takes about 50 steps.
  lapsedTimeOnSelf += engine::Time::DeltaTime();
  if (lapsedTimeOnSelf >= thresholdStayTimeForCompletion) {
    GameFramework::GameManager::EndGame(true);
    // Starts the count over, so a player who stays needs the full time again before the next
    // EndGame call.
    lapsedTimeOnSelf = 0.0f;
  }
}

void RewardMultiplierSection::DeclareFields(engine::FieldDeclaration<RewardMultiplierSection>& fields) {
  fields.Add("typeOfReward", &RewardMultiplierSection::typeOfReward);
  fields.Add("thresholdStayTimeForCompletion", &RewardMultiplierSection::thresholdStayTimeForCompletion);
  fields.Add("lapsedTimeOnSelf", &RewardMultiplierSection::lapsedTimeOnSelf);
}
