#pragma once
// One control point of a Spline: a scene object (the point P) whose first two
// children are its handles, H1 (incoming) and H2 (outgoing). Locations are the
// objects' current world positions, read on every call.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class SplinePoint {
 public:
  static void DeclareFields(engine::FieldDeclaration<SplinePoint>& fields);
  SplinePoint() = default;
  // Logs an error for a missing object. A point object without two children
  // is logged as a warning and serves as both of its own handles.
  explicit SplinePoint(engine::SceneObject* pointObject);

  engine::SceneObject* GetPointObject() const { return pointObject.Get(); }
  // None once destroyed.
  engine::SceneObject* GetHandle1Object() const { return handle1.Get(); }
  engine::SceneObject* GetHandle2Object() const { return handle2.Get(); }
  // True while the point and both handle objects exist.
  bool IsValid() const;
  // The zero vector for an object that no longer exists.
  engine::Vector3 GetPointLocation() const { return LocationOf(pointObject); }
  engine::Vector3 GetHandle1Location() const { return LocationOf(handle1); }
  engine::Vector3 GetHandle2Location() const { return LocationOf(handle2); }

 private:
  static engine::Vector3 LocationOf(const engine::Ref<engine::SceneObject>& object);

  engine::Ref<engine::SceneObject> pointObject;
  engine::Ref<engine::SceneObject> handle1;
  engine::Ref<engine::SceneObject> handle2;
};
