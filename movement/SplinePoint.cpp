/*
 * Ties a scene object to its two handles and reads their positions on demand. The constructor
 * resolves the handles once from the first two children, so children reordered later do not change
 * them; the location getters all go through LocationOf.
 */
#include "movement/SplinePoint.h"

#include "engine/core/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(SplinePoint, void, "SplinePoint");
AF_REGISTER_FIELDS(SplinePoint, void);

SplinePoint::SplinePoint(engine::SceneObject* object) {
  if (!object || !object->IsLive()) {
    engine::Debug::LogError(
        "Trying to Create SplinePoint but the provided SceneObject is invalid! In SplinePoint Constructor in Spline.");
    // The three references stay empty, so IsValid is false and every location is zero.
    return;
  }
  pointObject = object;
  const engine::Transform& transform = object->GetTransform();
  if (transform.ChildCount() < 2) {
    engine::Debug::LogWarning("SplinePoint " + object->Name() +
                              " has fewer than two handle children. Using the point itself as both handles.");
    // With both handles on the point itself, the curve has no separate tangent control at this
    // end.
    handle1 = object;
    handle2 = object;
    return;
  }
  handle1 = transform.GetChild(0)->Owner();
  handle2 = transform.GetChild(1)->Owner();
}

bool SplinePoint::IsValid() const { return pointObject.Get() && handle1.Get() && handle2.Get(); }

engine::Vector3 SplinePoint::LocationOf(const engine::Ref<engine::SceneObject>& object) {
  const engine::SceneObject* live = object.Get();
  return live ? live->GetTransform().Position() : engine::Vec3::Zero;
}

void SplinePoint::DeclareFields(engine::FieldDeclaration<SplinePoint>& fields) {
  fields.Add("pointObject", &SplinePoint::pointObject);
  fields.Add("handle1", &SplinePoint::handle1);
  fields.Add("handle2", &SplinePoint::handle2);
}
