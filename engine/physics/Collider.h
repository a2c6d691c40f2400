#pragma once
// Base of the shapes that take part in physics: solid or trigger, offset from
// the object's origin by `center`, scaled by the transform's world scale. A
// collider is in the physics world while it is enabled on an active object.
// Its settings are read when it is enabled and once more at the next physics
// step or query (so fields set right after AddComponent count); to apply later
// changes, disable and enable it. The world scale is followed at every move.

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Collider>& fields);
  bool isTrigger = false;
  Vector3 center{0.0f};  // local offset of the shape

  Collider();
  // Copies the settings; the copy builds its own physics objects when enabled.
  Collider(const Collider& other);
  ~Collider() override;

  // World-space box around the shape; empty, at the object's position, while
  // the collider is not in the physics world.
  Bounds WorldBounds() const;
  // The rigid body of this collider's own object, or none. A body on a parent
  // object does not count: such a collider is a static object of its own.
  RigidBody* AttachedRigidBody() const { return body_; }
  // Enabled on an active object, so that it has its Bullet object.
  bool InPhysicsWorld() const { return registered_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The shape at the given (non-negative) world scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  // The subclass's settings, to notice when they change.
  virtual Vector4 ShapeKey() const = 0;

 private:
  friend class PhysicsWorld;

  btCollisionShape* shape_ = nullptr;  // non-owning; shared by colliders with the same shape
  // Read at every sync of a move, kept together.
  Transform* transform_ = nullptr;                     // non-owning; the owner's, kept while in the physics world
  btCollisionObject* object_ = nullptr;                // from the world's pool; out of the Bullet world while it shapes a body
  RigidBody* body_ = nullptr;                          // non-owning; set while both are in the physics world
  Collider* next_ = nullptr;                           // next collider of the same object in the physics world
  Quaternion placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // of the static object, to skip unchanged rotations
  Vector3 builtScale_{0.0f};                           // world scale the shape was built for
  Vector3 builtCenter_{0.0f};
  int builtLayer_ = 0;
  bool settingsPending_ = false;  // read the settings at the next sync
  bool registered_ = false;       // in the physics world
  bool awake_ = false;            // the static object has moved and stays awake
  bool staysMoving_ = false;      // on an updating object: kept in Bullet's moving tree
  bool builtTrigger_ = false;
  Vector4 builtKey_{0.0f};  // the subclass's settings the shape was built from
};

}  // namespace engine
