#pragma once
// Where outside code wants a custom-moved entity: a world position and rotation.

#include "engine/core/Math.h"

namespace GameFramework::EC {

struct DesiredTransform {
  engine::Vector3 desiredPosition{0.0f};
  engine::Quaternion desiredDirection = engine::Quat::Identity;  // world rotation
};

}  // namespace GameFramework::EC
