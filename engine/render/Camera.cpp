/*
 * Maps world points to screen pixels and screen pixels back to world rays, using the object's
 * position and rotation and the vertical field of view. Both directions share the same half-angle
 * tangent and aspect, so a change to one projection must be matched in the other.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Camera, Component, "Engine.Camera");
AF_REGISTER_FIELDS(Camera, Component);

namespace {
// Keeps projections finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main() {
  return FindFirst([](const Camera& camera) {
    return IsEnabledInCurrentWorld(camera) && camera.Owner().CompareTag("MainCamera");
  });
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

float Camera::TanHalfFieldOfView() const { return std::tan(fieldOfView * 0.5f * kDeg2Rad); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& transform = GetTransform();
  const Vector3 view = Quat::Inverse(transform.Rotation()) * (world - transform.Position());
  // Only the divisor is held away from zero, keeping its sign; the returned z is the true depth.
  const float depth = std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
  const float tanHalf = TanHalfFieldOfView();
  const float ndcX = view.x / (depth * tanHalf * Aspect());
  // With a 90 degree field of view the tangent is 1, so a point 2 up and 4 ahead gives 0.5, which
  // is pixel 750 on a screen 1000 high.
  const float ndcY = view.y / (depth * tanHalf);
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const float tanHalf = TanHalfFieldOfView();
  const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
  // The view direction whose depth is 1.
  const Vector3 view(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
  const Transform& transform = GetTransform();
  const Quaternion rotation = transform.Rotation();
  // Because the view vector has depth 1, scaling it by the near distance puts the origin exactly
  // on the near plane, even off centre where the vector is longer than 1.
  return Ray{transform.Position() + rotation * (view * nearClipPlane), Vec3::Normalized(rotation * view)};
}

void Camera::DeclareFields(FieldDeclaration<Camera>& fields) {
  // The limits keep the half angle between 0 and 90 degrees, where the tangent is positive and
  // finite.
  fields.Add("fieldOfView", &Camera::fieldOfView).Range(0.00001, 179.0);
  fields.Add("nearClipPlane", &Camera::nearClipPlane);
  fields.Add("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
