#pragma once
// The physics world of a World: keeps Bullet's objects in step with the
// scene's colliders and rigid bodies, and runs the physics step. Its parts:
// the layer matrix, the Bullet world (membership by layer, contacts, rays),
// the shared shapes, the contact tracker (the sorted pair diff into enters,
// stays and exits) and the contact dispatcher (the calls on components).
//
// Moves. Transform changes of objects with colliders are queued by MarkMoved
// and applied before each step and each query, so only moved objects refresh
// their broadphase boxes (besides active dynamic bodies). Static colliders (no
// rigid body) rest asleep until their pose first changes: two statics that have
// never moved are not tested against each other (their pair may still sit in
// the broadphase; give such layers an ignored pair to keep it out). Colliders
// of objects where nothing updates (no component with an update phase and no
// rigid body on the object or above it) join the broadphase's tree of resting
// objects at once, so that no step has to move them there.
//
// Bodies. A rigid body takes its shape from the first solid collider of its
// object (its primary); its other colliders are static objects that follow it.
// Settings changed on a body are given to Bullet at the next step, and the
// simulated pose is written back to the transform after it.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionObjectPool.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/StepListenerList.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <string>
#include <vector>

class btTransform;

namespace engine {

class Collider;
class RigidBody;
class Transform;
class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The object's transform changed; its colliders are re-synced before the next step.
  void MarkMoved(SceneObject& object) { moved_.push_back(object.Id()); }

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, QueryTriggers triggers);
  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  const LayerMatrix& Layers() const { return layers_; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  void SetLayerName(int layer, std::string name);
  // Grows the pair storage, Bullet's and the contact buffers, and the stack of
  // Bullet's pair search, so that steps with up to `pairs` overlapping pairs
  // allocate nothing for them.
  void ReservePairs(std::size_t pairs);
  // Pairs in the broadphase, for tests and benchmarks.
  std::size_t PairCount() const { return bullet_.PairCount(); }

  // Called after every physics step and its contact calls until removed.
  void AddStepListener(PhysicsStepListener& listener) { stepListeners_.Add(listener); }
  void RemoveStepListener(PhysicsStepListener& listener) { stepListeners_.Remove(listener); }

 private:
  // The world runs the step and its calls; colliders and bodies join and leave.
  friend class World;
  friend class Collider;
  friend class RigidBody;

  struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Colliders and body of one scene object, indexed by the object's slot.
  struct ObjectEntry {
    Collider* colliders = nullptr;  // in enable order, linked by Collider::next_
    RigidBody* body = nullptr;
  };

  // Applies queued moves, simulates one step and collects this step's contacts.
  void Step(float seconds);
  // Raises the enter, stay and exit calls of the contacts collected by Step.
  void DispatchContacts();
  // Calls the step listeners, each guarded, after the contact calls.
  void RunStepListeners(float seconds);

  // Called by colliders and rigid bodies when they join or leave. While the
  // world ends, transforms may be gone already: `worldEnds` only lets go.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool worldEnds = false);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  Bounds BoundsOf(const Collider& collider);

  ObjectEntry& EntryOf(const SceneObject& object);
  bool LikelyResting(const SceneObject& object) const;
  void ReserveBuffers(std::size_t pairs);
  void NoteLeft(ObjectId collider);
  void QueueSync(SceneObject& object);
  const Collider* MovedCollider(std::size_t entry) const;
  void SyncMoved();
  static Placement PlacementOf(const Transform& transform);
  static Vector3 ShapeOrigin(const Collider& collider, const Placement& placement);
  void SyncCollider(Collider& collider);
  bool RefreshShape(Collider& collider, const Vector3& scale);
  btCollisionShape* AcquireShape(const Collider& collider, const Vector4& settings, const Vector3& scale);
  void Label(Collider& collider) const;
  Collider* ChoosePrimary(const SceneObject& object);
  void SetPrimary(RigidBody& body, Collider* primary);
  void Reinsert(Collider& collider, const btTransform& pose);
  void ConfigureBody(RigidBody& body, float step);
  btTransform BodyPose(const RigidBody& body, const Vector3& position, const Quaternion& rotation) const;
  void PrepareBodies(float step);
  void RefreshBodyAabbs();
  void WriteBack(RigidBody& body);
  void CollectContacts();
  void ForgetLeftColliders();

  World& world_;
  LayerMatrix layers_;
  CollisionObjectPool objects_;  // the colliders' static objects; outlives the Bullet world
  BulletWorld bullet_;
  ShapeCache shapes_;
  ContactTracker<ContactPair> contacts_;
  std::vector<ContactPoint> points_;  // this step's, indexed by the contact pairs
  ContactDispatcher dispatcher_;
  StepListenerList stepListeners_;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<ObjectEntry> entries_;
  std::vector<RigidBody*> bodies_;  // non-owning; the bodies in the physics world
  std::vector<ObjectId> moved_;     // objects whose colliders wait for a sync
  std::vector<ObjectId> left_;      // colliders that left the physics world since the last step
  std::size_t colliderCount_ = 0;   // colliders in the physics world
};

}  // namespace engine
