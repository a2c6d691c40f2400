/*
 * Declares the fields of one animated movement step, with conditions that show the settings
 * belonging to the chosen kind of step.
 */
#include "movement/InternalAnimMovement.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_FIELDS(InternalAnimMovement, void);

void InternalAnimMovement::DeclareFields(engine::FieldDeclaration<InternalAnimMovement>& fields) {
  using Step = InternalAnimMovement;
  fields.Add("move", &Step::move);
  // The move switch selects which of the two target switches appears, and each of those in turn
  // reveals its own vector.
  fields.Add("moveToSpecificPosition", &Step::moveToSpecificPosition).ShowWhen("move", true);
  fields.Add("moveToSpecificRotation", &Step::moveToSpecificRotation).ShowWhen("move", false);
  fields.Add("movePosition", &Step::movePosition).ShowWhen("moveToSpecificPosition", true);
  fields.Add("moveRotation", &Step::moveRotation).ShowWhen("moveToSpecificRotation", true);
  fields.Add("randomMoveRadius", &Step::randomMoveRadius);
  fields.Add("timeToCompleteMove", &Step::timeToCompleteMove).Range(0.1, 20.0);
}

}  // namespace GameFramework::EC
