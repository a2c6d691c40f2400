#pragma once
// One step of an animated movement: a timed glide to a fixed point, a glide
// to a random walkable point near the entity, or a timed turn.

#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::EC {

struct InternalAnimMovement {
  static void DeclareFields(engine::FieldDeclaration<InternalAnimMovement>& fields);
  bool move = true;                     // false: the step turns the entity instead
  bool moveToSpecificPosition = false;  // false: glide to a random walkable point
  bool moveToSpecificRotation = false;  // editor switch only; a turn always uses moveRotation
  engine::Vector3 movePosition{0.0f};   // target world position; a random step writes its point here
  engine::Vector3 moveRotation{0.0f};   // Euler angles of a turn step's world rotation
  float randomMoveRadius = 10.0f;       // around the entity
  float timeToCompleteMove = 3.0f;      // seconds; editor range 0.1 to 20
};

}  // namespace GameFramework::EC
