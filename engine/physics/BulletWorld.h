#pragma once
// The Bullet side of a physics world: a discrete dynamics world over a dbvt
// broadphase that searches each moved member's pairs in the trees holding a
// layer it meets (LayeredBroadphase), and the tag that names a collider in a Bullet object (its id in the user
// indexes, never a pointer). After a step it reports the pairs whose shapes
// overlap; it also casts rays.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/ContactTracker.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btPersistentManifold;

namespace engine {

class LayerMatrix;
class LayeredBroadphase;
class TriggerBoxDispatcher;

class BulletWorld {
 public:
  // What a tag tells about the collider's pairs.
  enum TagFlags : int {
    kTriggerTag = 1,  // the collider is a trigger
    kDynamicTag = 2,  // the collider belongs to a non-kinematic rigid body
    kStaysMovingTag = 4,  // a static collider on an object that updates: it stays in the moving tree
  };

  struct RayHit {
    ObjectId collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit
    float distance = 0.0f;
  };

  // `refreshMovingBodies` updates the boxes of the bodies that the simulation
  // moved; it runs inside every step, where Bullet would update all boxes.
  // `worldSerial` is that of the world whose colliders it holds: the ids it
  // reads back from the tags carry it.
  BulletWorld(const LayerMatrix& layers, std::function<void()> refreshMovingBodies, std::uint32_t worldSerial);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  static void Tag(btCollisionObject& object, ObjectId collider, int flags);
  ObjectId TaggedCollider(const btCollisionObject& object) const;
  static bool Contains(const btCollisionObject& object);

  // Adds an object (a rigid body as such) on a layer, with its box up to date.
  // A `resting` object goes straight into the broadphase's tree of objects that
  // do not move, where Bullet would move it (allocating) after a few steps.
  void Insert(btCollisionObject& object, int layer, bool resting = false);
  // Takes an object out, if it is in.
  void Extract(btCollisionObject& object);
  void UpdateAabb(btCollisionObject& object);
  // Drops the cached narrowphase state of the object's pairs (after a shape change).
  void CleanPairs(btCollisionObject& object);
  // Re-adds the members of layers `a` and `b`, so that a changed layer matrix
  // drops the pairs it now ignores and finds the ones it allows.
  void Refilter(int a, int b);
  void SetGravity(const Vector3& gravity);

  // Simulates one step, or only finds the contacts when there are no bodies.
  void Step(float seconds, bool simulate);
  // Adds this step's overlapping pairs (a contact point with a distance below
  // 0, so boxes that only touch faces do not overlap) that involve a trigger
  // or a dynamic body, with the points of solid pairs.
  void CollectContacts(ContactTracker<ContactPair>& contacts, std::vector<ContactPoint>& points);

  // The closest hit within `maxDistance` along the unit `direction` on the
  // given layers, triggers only with `hitTriggers`.
  bool RayTest(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layers,
               bool hitTriggers, RayHit& hit) const;

  // Grows Bullet's pair cache and manifold pool for `pairs` pairs at once.
  void ReservePairs(std::size_t pairs);
  // Room for `pairs` trigger pairs found without a manifold in one step.
  void ReserveBoxOverlaps(std::size_t pairs);
  std::size_t PairCount() const;
  // The shape of bodies without a collider.
  btCollisionShape* EmptyShape() const { return emptyShape_.get(); }

 private:
  class DynamicsWorld;

  void MoveToFixedTree(btCollisionObject& object);
  void KeepMoversStaged();
  static bool InFixedTree(const btCollisionObject& object);
  void Collect(const btPersistentManifold& manifold, ContactTracker<ContactPair>& contacts,
               std::vector<ContactPoint>& points) const;
  // The pair of two colliders, ordered, if it is one that the contacts report.
  bool Pair(const btCollisionObject& body0, const btCollisionObject& body1, ContactPair& pair, bool& flipped) const;

  const LayerMatrix& layers_;
  std::uint32_t worldSerial_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<TriggerBoxDispatcher> dispatcher_;
  std::unique_ptr<LayeredBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::vector<btCollisionObject*> refiltered_;  // reused by Refilter
};

}  // namespace engine
