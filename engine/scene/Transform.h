#pragma once
// Position, rotation and scale relative to the parent, with the parent and the
// ordered children. Rotations are stored as unit quaternions: anything else
// written to a transform is normalised (an all-zero rotation becomes identity).

#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;
  // Copies the local placement only; the hierarchy is rebuilt by the copier.
  Transform(const Transform& other)
      : Component(other),
        localPosition_(other.localPosition_),
        localRotation_(other.localRotation_),
        localScale_(other.localScale_) {}

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  // A rotation read back from saved placement, already unit length, kept to
  // the bit (normalising it again could move its last bits).
  void RestoreLocalRotation(const Quaternion& unitRotation);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  Vector3 LocalEulerAngles() const { return Quat::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Quat::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
  // Product of the scales up the hierarchy (ignores skew from rotated parents).
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // Grows whenever the world placement may have changed (a move of this
  // transform or of a parent, or a new parent), so that caches of world
  // positions know when to read them again.
  std::uint32_t Version() const { return version_; }

  Vector3 Forward() const { return Rotation() * Vec3::Forward; }
  Vector3 Right() const { return Rotation() * Vec3::Right; }
  Vector3 Up() const { return Rotation() * Vec3::Up; }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Quat::Inverse(Rotation()) * world; }
  Matrix4 LocalToWorldMatrix() const;

  void Translate(const Vector3& delta, bool relativeToSelf = true);
  // Turns by Euler angles about the object's own axes (or the world's).
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::Up);

  Transform* Parent() const { return parent_; }
  // Keeps the world placement when `worldPositionStays`, else the local one.
  // Refused (a warning) once this object's or the new parent's destruction has begun.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Direct child by exact name; null when none.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  int SiblingIndex() const;

 private:
  friend class World;
  friend class PhysicsWorld;
  void Changed();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = Quat::Identity;
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;       // non-owning
  std::vector<Transform*> children_;  // non-owning, in child order
  std::uint32_t version_ = 0;
};

}  // namespace engine
