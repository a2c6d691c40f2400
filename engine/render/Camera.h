#pragma once
// A perspective camera looking along its object's forward (z), covering the
// whole screen. Screen points are pixels, origin bottom-left, y up.

#include "engine/scene/Component.h"
#include "engine/scene/InstanceList.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class Camera final : public Component, public InstanceList<Camera> {
 public:
  static void DeclareFields(FieldDeclaration<Camera>& fields);
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The first enabled camera on an active object tagged "MainCamera"; null when none.
  static Camera* Main();

  // Screen width over height.
  float Aspect() const;
  // x and y in pixels; z is the depth along the camera's forward in world
  // units. Points behind the camera come out mirrored with a negative z.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // From the near plane through the screen point; the z of a Vector3 is ignored.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }

 private:
  float TanHalfFieldOfView() const;
};

}  // namespace engine
