#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Bits of a Bullet object's third user index; the first two hold the collider's id.
constexpr int kTriggerFlag = 1;
constexpr int kDynamicFlag = 2;  // the collider belongs to a non-kinematic rigid body

constexpr float kMinMass = 1e-7f;
constexpr float kSleepThreshold = 0.1f;

ObjectId IdOf(const btCollisionObject& object) {
  return {static_cast<std::uint32_t>(object.getUserIndex()), static_cast<std::uint32_t>(object.getUserIndex2())};
}

void SetId(btCollisionObject& object, ObjectId id, int flags) {
  object.setUserIndex(static_cast<int>(id.index));
  object.setUserIndex2(static_cast<int>(id.generation));
  object.setUserIndex3(flags);
}

bool InBulletWorld(const btCollisionObject& object) { return object.getBroadphaseHandle() != nullptr; }

// Asks the cache for the lines of [start, start + bytes). Inlined by force: a
// call that has no effect would be dropped.
[[gnu::always_inline]] inline void PrefetchLines(const void* start, std::size_t bytes) {
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(static_cast<const char*>(start) + offset);
}

bool LayerInRange(int layer) { return layer >= 0 && layer < 32; }

// Bullet keeps (1 - damping)^seconds of the velocity; this keeps 1 - drag * step per step.
float DampingFor(float drag, float step) {
  const float kept = Clamp01(1.0f - drag * step);
  return 1.0f - std::pow(kept, 1.0f / step);
}

bool Before(ObjectId a1, ObjectId b1, std::uint8_t k1, ObjectId a2, ObjectId b2, std::uint8_t k2) {
  if (a1 != a2) return a1 < a2;
  if (b1 != b2) return b1 < b2;
  return k1 < k2;
}

// Ray hits filtered by the collider's layer only.
struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layers)
      : ClosestRayResultCallback(from, to), layers(layers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
  }
  std::uint32_t layers;
};

}  // namespace

// Moved objects refresh their boxes when their move is applied, so the step
// itself refreshes only the dynamic bodies that Bullet moves.
class PhysicsWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}
  void updateAabbs() override { owner_.RefreshBodyAabbs(); }

 private:
  PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      emptyShape_(std::make_unique<btEmptyShape>()) {
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->m_deferedcollide = true;
  broadphase_ = std::move(broadphase);
  dynamics_ =
      std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->setGravity(ToBullet(gravity_));
  layerMasks_.fill(~0u);
  layerNames_[0] = "Default";
}

PhysicsWorld::~PhysicsWorld() = default;

// --- membership ----------------------------------------------------------------

PhysicsWorld::ObjectEntry& PhysicsWorld::EntryOf(const SceneObject& object) {
  const std::size_t index = object.Id().index;
  if (index >= entries_.size()) entries_.resize(index + 1);
  return entries_[index];
}

void PhysicsWorld::AddCollider(Collider& collider) {
  SceneObject& object = collider.Owner();
  ObjectEntry& entry = EntryOf(object);
  Collider** link = &entry.colliders;
  while (*link) link = &(*link)->next_;
  *link = &collider;
  collider.next_ = nullptr;
  collider.registered_ = true;
  ++object.colliderCount_;
  // Room for a move and a pair per collider, so that steps do not grow the buffers.
  if (moved_.capacity() < ++colliderCount_) moved_.reserve(2 * colliderCount_);
  ReserveBuffers(2 * colliderCount_);

  collider.transform_ = &object.GetTransform();
  const Placement placement = PlacementOf(*collider.transform_);
  collider.object_ = objects_.Acquire();
  collider.object_->setActivationState(ISLAND_SLEEPING);
  collider.awake_ = false;
  RefreshShape(collider, placement.scale);
  collider.object_->setWorldTransform(
      btTransform(ToBullet(placement.rotation), ToBullet(ShapeOrigin(collider, placement))));
  collider.placedRotation_ = placement.rotation;
  collider.builtLayer_ = object.Layer();

  if (RigidBody* body = entry.body) {
    collider.body_ = body;
    Collider* primary = ChoosePrimary(object);
    if (primary != body->primary_) SetPrimary(*body, primary);
  }
  Label(collider);
  if (!collider.body_ || collider.body_->primary_ != &collider) Insert(*collider.object_, collider.builtLayer_);
  // Fields set right after AddComponent are read at the next step.
  collider.settingsPending_ = true;
  QueueSync(object);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool worldEnds) {
  SceneObject& object = collider.Owner();
  ObjectEntry& entry = EntryOf(object);
  for (Collider** link = &entry.colliders; *link; link = &(*link)->next_) {
    if (*link == &collider) {
      *link = collider.next_;
      break;
    }
  }
  collider.next_ = nullptr;
  collider.registered_ = false;
  --object.colliderCount_;
  --colliderCount_;
  if (RigidBody* body = collider.body_) {
    collider.body_ = nullptr;
    if (body->primary_ == &collider) {
      body->primary_ = nullptr;
      if (worldEnds) {
        Extract(*body->body_);
        body->body_->setCollisionShape(emptyShape_.get());
      } else {
        SetPrimary(*body, ChoosePrimary(object));
      }
    }
  }
  Extract(*collider.object_);
  objects_.Release(collider.object_);
  collider.object_ = nullptr;
  ReleaseShape(collider.Type().key, collider.builtKey_, collider.builtScale_);
  collider.shape_ = nullptr;
}

void PhysicsWorld::AddBody(RigidBody& body) {
  SceneObject& object = body.Owner();
  ObjectEntry& entry = EntryOf(object);
  if (entry.body) {
    Debug::LogError("A scene object can have only one rigid body; " + body.ToString() + " is ignored.");
    return;
  }
  entry.body = &body;
  body.slot_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&body);

  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape_.get());
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setSleepingThresholds(kSleepThreshold, kSleepThreshold);
  body.body_->setLinearVelocity(ToBullet(body.velocity_));
  body.body_->setAngularVelocity(ToBullet(body.angularVelocity_));
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) collider->body_ = &body;
  SetPrimary(body, ChoosePrimary(object));
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) Label(*collider);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (body.slot_ < 0) return;
  btRigidBody& bullet = *body.body_;
  body.velocity_ = FromBullet(bullet.getLinearVelocity());
  body.angularVelocity_ = FromBullet(bullet.getAngularVelocity());
  Extract(bullet);
  ObjectEntry& entry = EntryOf(body.Owner());
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) {
    collider->body_ = nullptr;
    if (collider == body.primary_) Reinsert(*collider, bullet.getWorldTransform());
    Label(*collider);
  }
  entry.body = nullptr;
  body.primary_ = nullptr;
  body.body_.reset();
  body.pendingPosition_.reset();
  body.pendingRotation_.reset();
  RigidBody* last = bodies_.back();
  bodies_[static_cast<std::size_t>(body.slot_)] = last;
  last->slot_ = body.slot_;
  bodies_.pop_back();
  body.slot_ = -1;
}

// Not while contacts are raised: those buffers are being walked.
void PhysicsWorld::ReserveBuffers(std::size_t pairs) {
  if (dispatching_ || pairs <= current_.capacity()) return;
  for (auto* buffer : {&current_, &previous_, &exits_, &enters_, &stays_}) buffer->reserve(pairs);
}

// The first solid collider of the object, else its first collider.
Collider* PhysicsWorld::ChoosePrimary(const SceneObject& object) {
  Collider* first = EntryOf(object).colliders;
  for (Collider* collider = first; collider; collider = collider->next_) {
    if (!collider->builtTrigger_) return collider;
  }
  return first;
}

void PhysicsWorld::SetPrimary(RigidBody& body, Collider* primary) {
  btRigidBody& bullet = *body.body_;
  Extract(bullet);
  if (body.primary_ && body.primary_ != primary) Reinsert(*body.primary_, bullet.getWorldTransform());
  body.primary_ = primary;
  if (primary) Extract(*primary->object_);
  bullet.setCollisionShape(primary ? primary->shape_ : emptyShape_.get());
  ConfigureBody(body, body.appliedStep_);
  const Transform& transform = body.GetTransform();
  const btTransform pose = BodyPose(body, transform.Position(), transform.Rotation());
  bullet.setWorldTransform(pose);
  bullet.setInterpolationWorldTransform(pose);
  if (primary) {
    Label(*primary);
  } else {
    SetId(bullet, {}, 0);
  }
  Insert(bullet, body.Owner().Layer());
}

// A collider that stops shaping a body becomes a static object where the body is.
void PhysicsWorld::Reinsert(Collider& collider, const btTransform& pose) {
  collider.object_->setWorldTransform(pose);
  collider.placedRotation_ = FromBullet(pose.getRotation());
  Insert(*collider.object_, collider.builtLayer_);
}

// Mass, flags, gravity and damping of a body that is out of the Bullet world.
void PhysicsWorld::ConfigureBody(RigidBody& body, float step) {
  btRigidBody& bullet = *body.body_;
  const float mass = body.isKinematic ? 0.0f : std::max(body.mass, kMinMass);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (body.primary_ && mass > 0.0f) bullet.getCollisionShape()->calculateLocalInertia(mass, inertia);
  bullet.setMassProps(mass, inertia);
  bullet.updateInertiaTensor();
  int flags = bullet.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.primary_ && body.primary_->builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  bullet.setCollisionFlags(flags);
  bullet.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  bullet.setGravity(body.useGravity ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  if (step > 0.0f) bullet.setDamping(DampingFor(body.drag, step), DampingFor(body.angularDrag, step));
  if (body.isKinematic) {
    bullet.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    bullet.forceActivationState(ACTIVE_TAG);
    bullet.setDeactivationTime(0.0f);
  }
  body.appliedMass_ = body.mass;
  body.appliedKinematic_ = body.isKinematic;
  body.appliedGravity_ = body.useGravity;
  body.appliedDrag_ = body.drag;
  body.appliedAngularDrag_ = body.angularDrag;
  body.appliedStep_ = step;
}

btTransform PhysicsWorld::BodyPose(const RigidBody& body, const Vector3& position, const Quaternion& rotation) const {
  const Collider* primary = body.primary_;
  const Vector3 offset = primary ? primary->builtScale_ * primary->builtCenter_ : Vec3::Zero;
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * offset));
}

void PhysicsWorld::Label(Collider& collider) const {
  const RigidBody* body = collider.body_;
  const int flags = (collider.builtTrigger_ ? kTriggerFlag : 0) | (body && !body->appliedKinematic_ ? kDynamicFlag : 0);
  SetId(*collider.object_, collider.Id(), flags);
  int responseFlags = collider.object_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (collider.builtTrigger_) responseFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  collider.object_->setCollisionFlags(responseFlags);
  if (body && body->primary_ == &collider) SetId(*body->body_, collider.Id(), flags);
}

void PhysicsWorld::Insert(btCollisionObject& object, int layer) {
  const int group = static_cast<int>(1u << layer);
  const int mask = static_cast<int>(layerMasks_[static_cast<std::size_t>(layer)]);
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    dynamics_->addRigidBody(body, group, mask);
  } else {
    dynamics_->addCollisionObject(&object, group, mask);
  }
  dynamics_->updateSingleAabb(&object);
}

void PhysicsWorld::Extract(btCollisionObject& object) {
  if (InBulletWorld(object)) dynamics_->removeCollisionObject(&object);
}

// Drops the cached narrowphase state of the object's pairs (after a shape change).
void PhysicsWorld::CleanPairs(btCollisionObject& object) {
  if (!InBulletWorld(object)) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
}

// --- moves -------------------------------------------------------------------------

void PhysicsWorld::QueueSync(SceneObject& object) {
  if (object.physicsDirty_) return;
  object.physicsDirty_ = true;
  MarkMoved(object);
}

// The first collider of the object of a queued move, or null.
const Collider* PhysicsWorld::MovedCollider(std::size_t entry) const {
  if (entry >= moved_.size()) return nullptr;
  const std::uint32_t index = moved_[entry].index;
  return index < entries_.size() ? entries_[index].colliders : nullptr;
}

void PhysicsWorld::SyncMoved() {
  // Moved objects and their colliders lie all over the heap: each stage loads
  // what the next one reads, a few entries ahead.
  constexpr std::size_t kAhead = 6;
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    if (i + 3 * kAhead < moved_.size() && moved_[i + 3 * kAhead].index < entries_.size()) {
      __builtin_prefetch(&entries_[moved_[i + 3 * kAhead].index]);
    }
    if (const Collider* ahead = MovedCollider(i + 2 * kAhead)) {
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->transform_);
      __builtin_prefetch(&ahead->builtTrigger_);
    }
    if (const Collider* ahead = MovedCollider(i + kAhead)) {
      __builtin_prefetch(&ahead->transform_->localPosition_);
      __builtin_prefetch(&ahead->transform_->parent_);
      __builtin_prefetch(&ahead->Owner().physicsDirty_);
      PrefetchLines(ahead->object_, 128);
    }
    const ObjectId id = moved_[i];
    Collider* first = id.index < entries_.size() ? entries_[id.index].colliders : nullptr;
    if (!first) {
      if (auto* object = static_cast<SceneObject*>(world_.Resolve(id))) object->physicsDirty_ = false;
      continue;
    }
    first->Owner().physicsDirty_ = false;
    for (Collider* collider = first; collider; collider = collider->next_) SyncCollider(*collider);
  }
  moved_.clear();
}

// Roots, most moving objects, are read directly instead of up the hierarchy.
PhysicsWorld::Placement PhysicsWorld::PlacementOf(const Transform& transform) {
  if (!transform.parent_) return {transform.localPosition_, transform.localRotation_, transform.localScale_};
  return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

// The shape's world position: the object's, moved by the scaled centre offset.
Vector3 PhysicsWorld::ShapeOrigin(const Collider& collider, const Placement& placement) {
  const Vector3 center = collider.builtCenter_;
  return center == Vec3::Zero ? placement.position
                              : placement.position + placement.rotation * (placement.scale * center);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  const Placement placement = PlacementOf(*collider.transform_);
  const bool reshaped =
      (collider.settingsPending_ || placement.scale != collider.builtScale_) && RefreshShape(collider, placement.scale);
  collider.settingsPending_ = false;
  const Quaternion& rotation = placement.rotation;
  const btVector3 origin = ToBullet(ShapeOrigin(collider, placement));
  RigidBody* body = collider.body_;
  const bool drivesBody = body && body->primary_ == &collider;
  btCollisionObject& object = drivesBody ? static_cast<btCollisionObject&>(*body->body_) : *collider.object_;
  // A static object changes only here, so its last rotation tells whether its basis is still right.
  const bool turned = drivesBody || rotation != collider.placedRotation_;
  const bool moved = turned ? !(object.getWorldTransform() == btTransform(ToBullet(rotation), origin))
                            : object.getWorldTransform().getOrigin() != origin;
  const int layer = collider.Owner().Layer();
  const bool relayered = layer != collider.builtLayer_;
  if (!reshaped && !relayered && !moved) return;

  if (relayered) {
    collider.builtLayer_ = layer;
    Extract(object);
  }
  if (moved) {
    // In place: a static object's revision count is of no use to anything here.
    btTransform& pose = object.getWorldTransform();
    if (turned) pose.setRotation(ToBullet(rotation));
    pose.setOrigin(origin);
    if (!drivesBody) {
      collider.placedRotation_ = rotation;
      if (!collider.awake_) {
        collider.awake_ = true;
        object.setActivationState(DISABLE_DEACTIVATION);
      }
    } else if (!body->appliedKinematic_) {
      object.setInterpolationWorldTransform(pose);
      object.activate(true);
    }
  }
  if (relayered) {
    Insert(object, layer);
  } else {
    dynamics_->updateSingleAabb(&object);
  }
}

// Rebuilds the shape when the settings or the world scale changed since it was built.
bool PhysicsWorld::RefreshShape(Collider& collider, const Vector3& scale) {
  const Vector4 key = collider.ShapeKey();
  if (collider.shape_ && key == collider.builtKey_ && scale == collider.builtScale_ &&
      collider.center == collider.builtCenter_ && collider.isTrigger == collider.builtTrigger_) {
    return false;
  }
  const Vector4 oldKey = collider.builtKey_;
  const Vector3 oldScale = collider.builtScale_;
  const bool hadShape = collider.shape_ != nullptr;
  collider.shape_ = AcquireShape(collider, key, scale);
  collider.builtKey_ = key;
  collider.builtScale_ = scale;
  collider.builtCenter_ = collider.center;
  const bool triggerChanged = collider.builtTrigger_ != collider.isTrigger;
  collider.builtTrigger_ = collider.isTrigger;
  collider.object_->setCollisionShape(collider.shape_);
  CleanPairs(*collider.object_);
  // The body's shape, or which collider gives it, may have changed.
  RigidBody* body = collider.body_;
  if (body && (triggerChanged || body->primary_ == &collider)) SetPrimary(*body, ChoosePrimary(collider.Owner()));
  Label(collider);
  if (hadShape) ReleaseShape(collider.Type().key, oldKey, oldScale);
  return true;
}

PhysicsWorld::ShapeKey PhysicsWorld::ShapeKeyOf(TypeKey type, const Vector4& settings, const Vector3& scale) {
  const Vector3 size = glm::abs(scale);
  return {reinterpret_cast<std::uintptr_t>(type),
          {settings.x, settings.y, settings.z, settings.w, size.x, size.y, size.z}};
}

btCollisionShape* PhysicsWorld::AcquireShape(const Collider& collider, const Vector4& settings, const Vector3& scale) {
  SharedShape& shared = shapes_[ShapeKeyOf(collider.Type().key, settings, scale)];
  if (!shared.shape) shared.shape = collider.BuildShape(glm::abs(scale));
  ++shared.users;
  return shared.shape.get();
}

void PhysicsWorld::ReleaseShape(TypeKey type, const Vector4& settings, const Vector3& scale) {
  const auto found = shapes_.find(ShapeKeyOf(type, settings, scale));
  if (found != shapes_.end() && --found->second.users == 0) shapes_.erase(found);
}

// Body settings changed since the last step, and pending MovePosition/MoveRotation.
void PhysicsWorld::PrepareBodies(float step) {
  for (RigidBody* body : bodies_) {
    if (body->mass != body->appliedMass_ || body->isKinematic != body->appliedKinematic_ ||
        body->useGravity != body->appliedGravity_ || body->drag != body->appliedDrag_ ||
        body->angularDrag != body->appliedAngularDrag_ || step != body->appliedStep_) {
      Extract(*body->body_);
      ConfigureBody(*body, step);
      Insert(*body->body_, body->Owner().Layer());
      for (Collider* collider = EntryOf(body->Owner()).colliders; collider; collider = collider->next_) {
        Label(*collider);
      }
    }
    if (!body->pendingPosition_ && !body->pendingRotation_) continue;
    const Transform& transform = body->GetTransform();
    const btTransform pose = BodyPose(*body, body->pendingPosition_.value_or(transform.Position()),
                                      body->pendingRotation_.value_or(transform.Rotation()));
    body->pendingPosition_.reset();
    body->pendingRotation_.reset();
    btRigidBody& bullet = *body->body_;
    bullet.setWorldTransform(pose);
    if (!body->appliedKinematic_) {
      bullet.setInterpolationWorldTransform(pose);
      bullet.activate(true);
    }
    dynamics_->updateSingleAabb(&bullet);
    body->movedThisStep_ = true;
  }
}

void PhysicsWorld::RefreshBodyAabbs() {
  for (RigidBody* body : bodies_) {
    btRigidBody& bullet = *body->body_;
    if (bullet.isActive() && !bullet.isStaticOrKinematicObject()) dynamics_->updateSingleAabb(&bullet);
  }
}

// Writes the simulated pose to the transform without queueing the object again.
void PhysicsWorld::WriteBack(RigidBody& body) {
  const btTransform& pose = body.body_->getWorldTransform();
  const Quaternion rotation = FromBullet(pose.getRotation());
  const Collider* primary = body.primary_;
  const Vector3 offset = primary ? primary->builtScale_ * primary->builtCenter_ : Vec3::Zero;
  SceneObject& object = body.Owner();
  const bool wasDirty = object.physicsDirty_;
  object.physicsDirty_ = true;
  object.GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * offset, rotation);
  object.physicsDirty_ = wasDirty;
  for (Collider* collider = EntryOf(object).colliders; collider; collider = collider->next_) {
    if (collider != primary) SyncCollider(*collider);
  }
}

// --- the step ------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  SyncMoved();
  PrepareBodies(seconds);
  if (bodies_.empty()) {
    // Nothing to simulate: collision detection is the whole step.
    dynamics_->getDispatchInfo().m_timeStep = seconds;
    dynamics_->performDiscreteCollisionDetection();
  } else {
    dynamics_->stepSimulation(seconds, 0);
  }
  for (RigidBody* body : bodies_) {
    const bool simulated = !body->appliedKinematic_ && body->body_->isActive();
    if (!simulated && !body->movedThisStep_) continue;
    body->movedThisStep_ = false;
    WriteBack(*body);
  }
  // Children of the bodies written back.
  SyncMoved();
  CollectContacts();
}

void PhysicsWorld::CollectContacts() {
  ReserveBuffers(colliderCount_);
  std::swap(current_, previous_);
  current_.clear();
  points_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    Collect(manifold);
    // Contacts that the solver does not use are found afresh in every step, so
    // that a point kept from an earlier step cannot make touching shapes
    // overlap. Pairs asleep on both sides keep theirs: Bullet skips them.
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    if ((body0->isActive() || body1->isActive()) && !dispatcher_->needsResponse(body0, body1)) manifold.clearManifold();
  }
  std::sort(current_.begin(), current_.end(), [](const PairRecord& x, const PairRecord& y) {
    return Before(x.a, x.b, static_cast<std::uint8_t>(x.kind), y.a, y.b, static_cast<std::uint8_t>(y.kind));
  });
  DiffContacts();
}

// Records the manifold's pair when its shapes overlap, with its points for a solid pair.
void PhysicsWorld::Collect(const btPersistentManifold& manifold) {
  const int count = manifold.getNumContacts();
  int first = 0;
  while (first < count && !(manifold.getContactPoint(first).getDistance() < 0.0f)) ++first;
  if (first == count) return;
  const btCollisionObject& body0 = *manifold.getBody0();
  const btCollisionObject& body1 = *manifold.getBody1();
  const int flags = body0.getUserIndex3() | body1.getUserIndex3();
  if (!(flags & (kTriggerFlag | kDynamicFlag))) return;
  PairRecord pair;
  pair.a = IdOf(body0);
  pair.b = IdOf(body1);
  if (!pair.a || !pair.b) return;
  // Normals are kept pointing from b towards a; Bullet's point from body1 to body0.
  const bool flipped = pair.b < pair.a;
  if (flipped) std::swap(pair.a, pair.b);
  pair.kind = (flags & kTriggerFlag) ? ContactKind::Trigger : ContactKind::Collision;
  pair.firstPoint = static_cast<std::uint32_t>(points_.size());
  if (pair.kind == ContactKind::Collision) {
    for (int p = first; p < count; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (!(point.getDistance() < 0.0f)) continue;
      const Vector3 normal = FromBullet(point.m_normalWorldOnB);
      points_.push_back({(FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f,
                         flipped ? -normal : normal, point.getDistance()});
    }
  }
  pair.pointCount = static_cast<std::uint32_t>(points_.size()) - pair.firstPoint;
  current_.push_back(pair);
}

void PhysicsWorld::DiffContacts() {
  exits_.clear();
  enters_.clear();
  stays_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size()) {
      exits_.push_back(previous_[i++]);
      continue;
    }
    if (i == previous_.size()) {
      enters_.push_back(current_[j++]);
      continue;
    }
    const PairRecord& before = previous_[i];
    const PairRecord& now = current_[j];
    const auto kb = static_cast<std::uint8_t>(before.kind);
    const auto kn = static_cast<std::uint8_t>(now.kind);
    if (Before(before.a, before.b, kb, now.a, now.b, kn)) {
      exits_.push_back(previous_[i++]);
    } else if (Before(now.a, now.b, kn, before.a, before.b, kb)) {
      enters_.push_back(current_[j++]);
    } else {
      stays_.push_back(current_[j++]);
      ++i;
    }
  }
}

// --- dispatch ----------------------------------------------------------------------

void PhysicsWorld::DispatchContacts() {
  dispatching_ = true;
  for (const PairRecord& pair : exits_) Deliver(pair, ContactPhase::Exit);
  for (const PairRecord& pair : enters_) Deliver(pair, ContactPhase::Enter);
  for (const PairRecord& pair : stays_) Deliver(pair, ContactPhase::Stay);
  dispatching_ = false;
}

void PhysicsWorld::Deliver(const PairRecord& pair, ContactPhase phase) {
  const auto inWorld = [this](ObjectId id) {
    auto* collider = static_cast<Collider*>(world_.Resolve(id));
    return collider && collider->IsLive() && collider->registered_ ? collider : nullptr;
  };
  Collider* a = inWorld(pair.a);
  Collider* b = inWorld(pair.b);
  if (!a || !b) return;
  Notify(*a, *b, pair, phase, false);
  // Only immediate destruction frees a collider during the frame.
  a = static_cast<Collider*>(world_.Resolve(pair.a));
  b = static_cast<Collider*>(world_.Resolve(pair.b));
  if (a && b) Notify(*b, *a, pair, phase, true);
}

void PhysicsWorld::Notify(Collider& self, Collider& other, const PairRecord& pair, ContactPhase phase, bool flipped) {
  if (pair.kind == ContactKind::Trigger) {
    NotifyComponents(self.Owner(), other, phase);
    return;
  }
  sideContacts_.clear();
  if (phase != ContactPhase::Exit) {
    for (std::uint32_t k = 0; k < pair.pointCount; ++k) {
      ContactPoint point = points_[pair.firstPoint + k];
      if (flipped) point.normal = -point.normal;
      sideContacts_.push_back(point);
    }
  }
  Collision collision;
  collision.collider = &other;
  collision.rigidBody = other.AttachedRigidBody();
  collision.contacts = sideContacts_;
  const RigidBody* own = self.AttachedRigidBody();
  collision.relativeVelocity =
      (collision.rigidBody ? collision.rigidBody->Velocity() : Vec3::Zero) - (own ? own->Velocity() : Vec3::Zero);
  NotifyComponents(self.Owner(), collision, phase);
}

// Components added by a callback wait for the next step; removed ones are skipped.
void PhysicsWorld::NotifyComponents(SceneObject& object, Collider& other, ContactPhase phase) {
  void (Component::*hook)(Collider&) = phase == ContactPhase::Enter  ? &Component::OnTriggerEnter
                                       : phase == ContactPhase::Stay ? &Component::OnTriggerStay
                                                                     : &Component::OnTriggerExit;
  const std::size_t count = object.Components().size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = object.Components()[i];
    if (component->IsLive()) world_.Guard([&] { (component->*hook)(other); });
  }
}

void PhysicsWorld::NotifyComponents(SceneObject& object, const Collision& collision, ContactPhase phase) {
  void (Component::*hook)(const Collision&) = phase == ContactPhase::Enter  ? &Component::OnCollisionEnter
                                              : phase == ContactPhase::Stay ? &Component::OnCollisionStay
                                                                            : &Component::OnCollisionExit;
  const std::size_t count = object.Components().size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = object.Components()[i];
    if (component->IsLive()) world_.Guard([&] { (component->*hook)(collision); });
  }
}

// --- queries and settings -------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
  const Vector3 direction = Vec3::Normalized(ray.direction);
  const bool finite = std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
  if (!finite || Vec3::SqrMagnitude(direction) == 0.0f || !(maxDistance > 0.0f)) return false;
  SyncMoved();
  // Beyond the farthest corner of everything there is nothing to hit, and a
  // shorter ray keeps the hit fraction precise.
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  const Vector3 far = glm::max(glm::abs(ray.origin - FromBullet(low)), glm::abs(ray.origin - FromBullet(high)));
  const float length = std::min(maxDistance, Vec3::Magnitude(far) + 1.0f);
  const btVector3 from = ToBullet(ray.origin);
  const btVector3 to = ToBullet(ray.origin + direction * length);
  LayerRayCallback callback(from, to, static_cast<std::uint32_t>(layerMask));
  dynamics_->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  auto* collider = static_cast<Collider*>(world_.Resolve(IdOf(*callback.m_collisionObject)));
  if (!collider) return false;
  hit.collider = collider;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = Vec3::Normalized(FromBullet(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * length;
  return true;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  Bounds bounds;
  if (!collider.registered_) {
    bounds.center = collider.GetTransform().Position();
    return bounds;
  }
  SyncMoved();
  const RigidBody* body = collider.body_;
  const btCollisionObject& object =
      body && body->primary_ == &collider ? static_cast<const btCollisionObject&>(*body->body_) : *collider.object_;
  btVector3 low;
  btVector3 high;
  collider.shape_->getAabb(object.getWorldTransform(), low, high);
  bounds.SetMinMax(FromBullet(low), FromBullet(high));
  return bounds;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  dynamics_->setGravity(ToBullet(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerInRange(a) || !LayerInRange(b)) {
    Debug::LogError("A layer must be between 0 and 31.");
    return;
  }
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (ignore) {
    layerMasks_[ua] &= ~(1u << b);
    layerMasks_[ub] &= ~(1u << a);
  } else {
    layerMasks_[ua] |= 1u << b;
    layerMasks_[ub] |= 1u << a;
  }
  // Re-adding with the new masks drops the pairs that are now ignored and finds the allowed ones.
  const std::uint32_t affected = (1u << a) | (1u << b);
  refiltered_.clear();
  const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const auto group = static_cast<std::uint32_t>(objects[i]->getBroadphaseHandle()->m_collisionFilterGroup);
    if (group & affected) refiltered_.push_back(objects[i]);
  }
  for (btCollisionObject* object : refiltered_) {
    const int layer =
        std::countr_zero(static_cast<std::uint32_t>(object->getBroadphaseHandle()->m_collisionFilterGroup));
    Extract(*object);
    Insert(*object, layer);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!LayerInRange(a) || !LayerInRange(b)) return false;
  return (layerMasks_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layerNames_.size(); ++i) {
    if (layerNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
  return LayerInRange(layer) ? layerNames_[static_cast<std::size_t>(layer)] : std::string();
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (!LayerInRange(layer)) {
    Debug::LogError("A layer must be between 0 and 31.");
    return;
  }
  layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

// Bullet's pair cache and manifold list grow when more pairs meet than ever
// before and cannot reserve: adding and removing stand-ins grows them now.
void PhysicsWorld::ReservePairs(std::size_t pairs) {
  ReserveBuffers(pairs);
  btOverlappingPairCache& cache = *broadphase_->getOverlappingPairCache();
  btCollisionObject standIn;
  standIn.setCollisionShape(emptyShape_.get());
  std::vector<btBroadphaseProxy> proxies(pairs + 1);
  for (std::size_t k = 0; k < proxies.size(); ++k) {
    proxies[k].m_uniqueId = -1 - static_cast<int>(k);  // apart from the real proxies' ids
    proxies[k].m_collisionFilterGroup = -1;
    proxies[k].m_collisionFilterMask = -1;
  }
  for (std::size_t k = 1; k < proxies.size(); ++k) cache.addOverlappingPair(&proxies[0], &proxies[k]);
  for (std::size_t k = 1; k < proxies.size(); ++k)
    cache.removeOverlappingPair(&proxies[0], &proxies[k], dispatcher_.get());
  std::vector<btPersistentManifold*> manifolds(pairs);
  for (btPersistentManifold*& manifold : manifolds) manifold = dispatcher_->getNewManifold(&standIn, &standIn);
  for (btPersistentManifold* manifold : manifolds) dispatcher_->releaseManifold(manifold);
}

std::size_t PhysicsWorld::PairCount() const {
  return static_cast<std::size_t>(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

}  // namespace engine
