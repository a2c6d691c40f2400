/*
 * Advances its object in the fixed step and its timer in the frame update, while trigger callbacks
 * raise the speed and tally enters and exits.
 */
#include "bench/RunnerMover.h"

#include "engine/time/Time.h"
#include "engine/scene/Transform.h"

namespace bench {

void RunnerMover::FixedUpdate() {
  engine::Transform& transform = GetTransform();
  engine::Vector3 position = transform.Position();
  position.z += speed * engine::Time::DeltaTime();
  transform.SetPosition(position);
}

void RunnerMover::Update() { timer = runner::AdvanceTimer(timer, engine::Time::DeltaTime()); }

void RunnerMover::OnTriggerEnter(engine::Collider&) {
  // The factor compounds, 5 to 7.5 to 11.25 over two zones, and leaving one undoes nothing.
  speed *= runner::kZoneSpeedUp;
  ++counts->enters;
}

void RunnerMover::OnTriggerExit(engine::Collider&) { ++counts->exits; }

}  // namespace bench
