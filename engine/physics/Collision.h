#pragma once
// What a solid contact tells each of its two sides. Passed to the OnCollision
// hooks and valid only during that call.

#include "engine/core/Math.h"

#include <span>

namespace engine {

class Collider;
class RigidBody;

struct ContactPoint {
  Vector3 point{0.0f};      // world position, midway between the two surfaces
  Vector3 normal{0.0f};     // unit, pointing from the other collider towards this one
  float separation = 0.0f;  // negative: the shapes overlap by that much
};

struct Collision {
  Collider* collider = nullptr;            // the other collider; never null
  RigidBody* rigidBody = nullptr;          // the other collider's rigid body, or none
  std::span<const ContactPoint> contacts;  // this step's contact points; empty on exit
  Vector3 relativeVelocity{0.0f};          // the other body's velocity minus this one's, after the step
};

}  // namespace engine
