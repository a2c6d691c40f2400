#include "editor/StackCreatorTool.h"

#include "editor/StackCreator.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

#include <limits>

namespace {
// The creator stands just above the ground point, so that its own downward ray finds the same ground.
constexpr float kLift = 0.05f;
}  // namespace

bool StackCreatorTool::HandleKey(engine::KeyCode key, const engine::Ray& pointerRay) {
  StackCreator* creator = engine::World::Current().FindObjectOfType<StackCreator>();
  if (!creator || (key != creator->placementKey && key != creator->replacementKey)) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(pointerRay, std::numeric_limits<float>::infinity(), hit, creator->groundMask)) {
    engine::Debug::Log("No ground under the pointer to place a stack on.");
    return true;
  }
  if (key == creator->replacementKey) creator->DeleteLastStack();
  creator->GetTransform().SetPosition(hit.point + engine::Vec3::Up * kLift);
  creator->CreateStack();
  return true;
}
