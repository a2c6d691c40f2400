#pragma once
// The physics world of a World: colliders, rigid bodies, layers and contacts,
// on Bullet (a discrete dynamics world over a deferred dbvt broadphase).
//
// Contacts. After every step the pairs that overlap in this step are collected
// from the dispatcher's manifolds (a pair overlaps when one of its contact
// points has a distance below 0, so boxes that only touch faces do not),
// sorted by (collider id, collider id, kind) and diffed with the previous
// step's list into exits, enters and stays. DispatchContacts raises them in
// that order (exits, then enters, then stays; pair order within each), each
// pair once per step, on every live component of both objects (disabled ones
// too; destroyed or queued ones not), the object of the lower collider id first:
//  - OnTriggerEnter/Stay/Exit(other) when at least one of the two colliders is
//    a trigger;
//  - OnCollisionEnter/Stay/Exit(collision) when both are solid and at least one
//    belongs to a non-kinematic rigid body. Other solid pairs raise nothing.
// Stay starts with the step after enter. Nothing runs inside Bullet's callbacks.
//
// Gone sides. A pair is raised only if, when its turn comes, both colliders are
// live and in the physics world. So a pair that ends because a collider left
// the physics world (disabled, its object deactivated or destroyed) is dropped:
// neither side gets an exit. Destroy (end of frame) inside a callback lets the
// rest of that pair's calls run; DestroyImmediate of either side stops them.
// Each call is guarded: a failure ends that call only and is logged as an error.
//
// Moves. Transform changes of objects with colliders are queued by MarkMoved
// and applied before each step and each query, so only moved objects refresh
// their broadphase boxes (besides active dynamic bodies). Static colliders (no
// rigid body) rest asleep until their pose first changes: two statics that have
// never moved are not tested against each other (their pair may still sit in
// the broadphase; give such layers an ignored pair to keep it out).
//
// Layers. Layer i is the Bullet filter group 1 << i; its mask holds the layers
// it meets, from the 32x32 matrix set by IgnoreLayerCollision, so pairs on
// ignored layers never reach the narrowphase.

#include "engine/physics/CollisionObjectPool.h"
#include "engine/physics/Collision.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btPersistentManifold;
class btTransform;

namespace engine {

class Collider;
class Component;
class RigidBody;
class Transform;
class World;
struct RaycastHit;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Applies queued moves, simulates one step and collects this step's contacts.
  void Step(float seconds);
  // Raises the enter, stay and exit calls of the contacts collected by Step.
  void DispatchContacts();
  // The object's transform changed; its colliders are re-synced before the next step.
  void MarkMoved(SceneObject& object) { moved_.push_back(object.Id()); }

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask);
  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  int NameToLayer(std::string_view name) const;
  std::string LayerToName(int layer) const;
  void SetLayerName(int layer, std::string name);
  // Grows the pair storage, Bullet's and the contact buffers, so that steps
  // with up to `pairs` overlapping pairs allocate nothing for them. Bullet
  // still allocates once per resting collider in the first steps, when its
  // broadphase sorts resting objects into its static tree.
  void ReservePairs(std::size_t pairs);
  // Pairs in the broadphase, for tests and benchmarks.
  std::size_t PairCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  class DynamicsWorld;

  enum class ContactKind : std::uint8_t { Trigger, Collision };
  enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };
  // One overlapping pair of a step; its points (solid pairs only) are in points_.
  struct PairRecord {
    ObjectId a;  // colliders, a < b
    ObjectId b;
    ContactKind kind = ContactKind::Trigger;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
  };
  struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Colliders with equal settings and world scale share one Bullet shape.
  using ShapeKey = std::pair<std::uintptr_t, std::array<float, 7>>;
  struct SharedShape {
    std::unique_ptr<btCollisionShape> shape;
    int users = 0;
  };
  // Colliders and body of one scene object, indexed by the object's slot.
  struct ObjectEntry {
    Collider* colliders = nullptr;  // in enable order, linked by Collider::next_
    RigidBody* body = nullptr;
  };

  // Called by colliders and rigid bodies when they join or leave. While the
  // world ends, transforms may be gone already: `worldEnds` only lets go.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool worldEnds = false);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  Bounds BoundsOf(const Collider& collider);

  ObjectEntry& EntryOf(const SceneObject& object);
  void ReserveBuffers(std::size_t pairs);
  void QueueSync(SceneObject& object);
  const Collider* MovedCollider(std::size_t entry) const;
  void SyncMoved();
  static ShapeKey ShapeKeyOf(TypeKey type, const Vector4& settings, const Vector3& scale);
  btCollisionShape* AcquireShape(const Collider& collider, const Vector4& settings, const Vector3& scale);
  void ReleaseShape(TypeKey type, const Vector4& settings, const Vector3& scale);
  static Placement PlacementOf(const Transform& transform);
  static Vector3 ShapeOrigin(const Collider& collider, const Placement& placement);
  void SyncCollider(Collider& collider);
  bool RefreshShape(Collider& collider, const Vector3& scale);
  void Label(Collider& collider) const;
  void Insert(btCollisionObject& object, int layer);
  void Extract(btCollisionObject& object);
  void CleanPairs(btCollisionObject& object);
  Collider* ChoosePrimary(const SceneObject& object);
  void SetPrimary(RigidBody& body, Collider* primary);
  void Reinsert(Collider& collider, const btTransform& pose);
  void ConfigureBody(RigidBody& body, float step);
  btTransform BodyPose(const RigidBody& body, const Vector3& position, const Quaternion& rotation) const;
  void PrepareBodies(float step);
  void RefreshBodyAabbs();
  void WriteBack(RigidBody& body);
  void CollectContacts();
  void Collect(const btPersistentManifold& manifold);
  void DiffContacts();
  void Deliver(const PairRecord& pair, ContactPhase phase);
  void Notify(Collider& self, Collider& other, const PairRecord& pair, ContactPhase phase, bool flipped);
  void NotifyComponents(SceneObject& object, Collider& other, ContactPhase phase);
  void NotifyComponents(SceneObject& object, const Collision& collision, ContactPhase phase);

  World& world_;
  CollisionObjectPool objects_;  // the colliders' static objects; outlives the Bullet world
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionShape> emptyShape_;  // of bodies without a collider

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, 32> layerMasks_{};  // bit j of entry i: layers i and j meet
  std::array<std::string, 32> layerNames_;

  std::map<ShapeKey, SharedShape> shapes_;
  std::vector<ObjectEntry> entries_;
  std::vector<RigidBody*> bodies_;  // non-owning; the bodies in the physics world
  std::vector<ObjectId> moved_;     // objects whose colliders wait for a sync
  std::size_t colliderCount_ = 0;   // colliders in the physics world
  bool dispatching_ = false;

  // Reused every step, so that steps allocate nothing once warm.
  std::vector<PairRecord> current_;
  std::vector<PairRecord> previous_;
  std::vector<ContactPoint> points_;
  std::vector<PairRecord> exits_;
  std::vector<PairRecord> enters_;
  std::vector<PairRecord> stays_;
  std::vector<ContactPoint> sideContacts_;
  std::vector<btCollisionObject*> refiltered_;
};

}  // namespace engine
