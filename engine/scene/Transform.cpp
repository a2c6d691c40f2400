/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain at each read. World setters convert to local values and go through the local
 * setters, which end in Changed to carry the news down to all descendants. SetParent relinks the
 * tree, then has the world activate or deactivate the object if that changed its activity.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

#include <algorithm>

namespace engine {

void Transform::Changed() {
  ++version_;
  // Colliders of this object and of its children follow their transforms.
  SceneObject& object = Owner();
  if (object.colliderCount_ > 0 && !object.physicsDirty_) {
    // An object moved several times while this is set is marked only once.
    object.physicsDirty_ = true;
    object.GetWorld().Physics().MarkMoved(object);
  }
  // A parent's move changes the world pose of its whole subtree, so the cost of a local write
  // grows with the number of descendants.
  for (Transform* child : children_) child->Changed();
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = Quat::Sanitized(rotation);
  Changed();
}

void Transform::RestoreLocalRotation(const Quaternion& unitRotation) {
  // Stored as given, without the Sanitized step of SetLocalRotation, so the caller must pass a
  // unit quaternion.
  localRotation_ = unitRotation;
  Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  Changed();
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = (14 - 10) / 2
  // = 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& rotation) {
  const Quaternion unit = Quat::Sanitized(rotation);
  // Solves world = parent * local for the local rotation.
  SetLocalRotation(parent_ ? Quat::Inverse(parent_->Rotation()) * unit : unit);
}

// Multiplies axis by axis without regard to rotation, so the result is approximate when a rotated
// child has an unevenly scaled parent.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale comes first, then rotation, then translation; InverseTransformPoint undoes them in
  // reverse, starting from the topmost ancestor.
  const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quat::Inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale has no inverse, so that axis gives 0 instead of infinity or NaN.
  const auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return unrotated * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

Matrix4 Transform::LocalToWorldMatrix() const {
  Matrix4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns applies the scale before the rotation, as TransformPoint does.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vector4(localPosition_, 1.0f);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
  SetPosition(Position() + (relativeToSelf ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
  const Quaternion turn = Quat::Euler(eulerDegrees);
  if (relativeToSelf) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  const Vector3 direction = worldPoint - Position();
  // A point this close gives no usable direction, so the rotation stays. Comparing squares spares
  // a square root.
  if (Vec3::SqrMagnitude(direction) < kEpsilon * kEpsilon) return;
  SetRotation(Quat::LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Once an object's destruction has begun its hierarchy stays as it is, so
  // that what the destruction releases is linked to nothing that lives on.
  if (!Owner().IsLive()) {
    Debug::LogWarning(Owner().Name() + " is being destroyed and keeps its parent.");
    return;
  }
  if (parent && !parent->Owner().IsLive()) {
    Debug::LogWarning(parent->Owner().Name() + " is being destroyed and takes no new children; " + Owner().Name() +
                      " keeps its parent.");
    return;
  }
  for (Transform* t = parent; t; t = t->parent_) {
    if (t == this) {
      Debug::LogError("A transform cannot become a child of itself or of its own children.");
      return;
    }
  }
  // The world pose and activity are read before relinking, since they are derived through the old
  // parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasActive = Owner().ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One;
    // World scale 6 under a parent of scale 2 becomes 3; under a parent scale of 0 the world value
    // itself is kept.
    const auto ratio = [](float a, float b) { return b == 0.0f ? a : a / b; };
    // Written directly, without SetLocalScale, because the SetPosition that follows calls Changed.
    localScale_ = {ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y), ratio(scale.z, parentScale.z)};
    SetPosition(position);
    SetRotation(rotation);
  } else {
    Changed();
  }
  const bool isActive = Owner().ActiveInHierarchy();
  // Comes after the links and the pose are final, so whatever this runs meets the new hierarchy.
  // Moving an active object under an inactive parent ends here.
  if (wasActive && !isActive) WorldInternals::DeactivateHierarchy(Owner().GetWorld(), Owner());
  if (!wasActive && isActive) WorldInternals::ActivateHierarchy(Owner().GetWorld(), Owner());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    // Looks at direct children only and takes the first match in child order.
    if (child->Owner().State() != ObjectState::Destroyed && child->Owner().Name() == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
