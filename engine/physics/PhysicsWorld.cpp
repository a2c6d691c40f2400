/*
 * Keeps a Bullet world in step with the scene: colliders and bodies are found through a table
 * indexed by object id, and poses, shapes and layers are copied over when they change. One
 * collider per body, its primary, lends its shape to the body's Bullet object; the others stay in
 * Bullet as separate objects that follow it. A step applies queued transform moves, then body
 * settings and requested moves, simulates, writes poses back and collects contact pairs, which a
 * separate call raises. Raycasts and bounds apply queued moves first, so they see current
 * transforms.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldInternals.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet takes a mass of zero to mean an immovable body, so a non-kinematic body gets at least
// this much.
constexpr float kMinMass = 1e-7f;
constexpr float kSleepThreshold = 0.1f;

// Asks the cache for the lines of [start, start + bytes). Inlined by force: a
// call that has no effect would be dropped.
[[gnu::always_inline]] inline void PrefetchLines(const void* start, std::size_t bytes) {
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(static_cast<const char*>(start) + offset);
}

// Bullet keeps (1 - damping)^seconds of the velocity; this keeps 1 - drag * step per step.
float DampingFor(float drag, float step) {
  // With drag 1 and a step of 0.02, kept is 0.98 and the result is 1 - 0.98^50, about 0.64;
  // Bullet's power of 0.02 then brings back 0.98. Drag of 1 / step or more stops the body at once.
  // The step must be above zero.
  const float kept = Clamp01(1.0f - drag * step);
  return 1.0f - std::pow(kept, 1.0f / step);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), bullet_(layers_, [this] { RefreshBodyAabbs(); }, world.Serial()), dispatcher_(world) {
  bullet_.SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() = default;

// --- membership ----------------------------------------------------------------

PhysicsWorld::ObjectEntry& PhysicsWorld::EntryOf(const SceneObject& object) {
  const std::size_t index = object.Id().index;
  // Growing the table moves its entries, so a reference from an earlier call is good only until an
  // object with a higher index is looked up. Asking again for the same object is harmless.
  if (index >= entries_.size()) entries_.resize(index + 1);
  return entries_[index];
}

void PhysicsWorld::AddCollider(Collider& collider) {
  SceneObject& object = collider.Owner();
  ObjectEntry& entry = EntryOf(object);
  // Appends at the end, so the chain keeps the order in which colliders were added; ChoosePrimary
  // depends on it.
  Collider** link = &entry.colliders;
  while (*link) link = &(*link)->next_;
  *link = &collider;
  collider.next_ = nullptr;
  collider.registered_ = true;
  ++object.colliderCount_;
  // Room for a move, a departure and a pair per collider, so that steps do not grow the buffers.
  if (moved_.capacity() < ++colliderCount_) moved_.reserve(2 * colliderCount_);
  if (left_.capacity() < colliderCount_) left_.reserve(2 * colliderCount_);
  ReserveBuffers(2 * colliderCount_);

  collider.transform_ = &object.GetTransform();
  const Placement placement = PlacementOf(*collider.transform_);
  collider.object_ = objects_.Acquire();
  // The object starts asleep. Its first move in SyncCollider sets awake_ and switches it to
  // DISABLE_DEACTIVATION, so a collider that has not moved stays asleep.
  collider.object_->setActivationState(ISLAND_SLEEPING);
  collider.awake_ = false;
  // Comes before the pose is set, because ShapeOrigin reads the builtCenter_ stored here. The body
  // is linked further down, so this call does not yet choose a primary.
  RefreshShape(collider, placement.scale);
  collider.object_->setWorldTransform(
      btTransform(ToBullet(placement.rotation), ToBullet(ShapeOrigin(collider, placement))));
  collider.placedRotation_ = placement.rotation;
  collider.builtLayer_ = object.Layer();

  if (RigidBody* body = entry.body) {
    collider.body_ = body;
    // The newcomer takes over when it is the first solid collider, for example when the body had
    // only triggers so far.
    Collider* primary = ChoosePrimary(object);
    if (primary != body->primary_) SetPrimary(*body, primary);
  }
  Label(collider);
  // A primary is present in Bullet through its body's object; inserting its own object as well
  // would put the same shape in the world twice.
  if (!collider.body_ || collider.body_->primary_ != &collider) {
    bullet_.Insert(*collider.object_, collider.builtLayer_, LikelyResting(object));
  }
  // Fields set right after AddComponent are read at the next step.
  collider.settingsPending_ = true;
  QueueSync(object);
}

// Nothing on the object or above it updates or simulates, so nothing is
// likely to move it. A wrong guess costs one move between Bullet's trees.
bool PhysicsWorld::LikelyResting(const SceneObject& object) const {
  for (const Transform* transform = &object.GetTransform(); transform; transform = transform->Parent()) {
    const SceneObject& owner = transform->Owner();
    if (owner.Id().index < entries_.size() && entries_[owner.Id().index].body) return false;
    for (const Component* component : owner.Components()) {
      if (component->Phases() != UpdatePhase::None) return false;
    }
  }
  return true;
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
  if (!worldEnds) NoteLeft(collider.Id());
  if (RigidBody* body = collider.body_) {
    collider.body_ = nullptr;
    if (body->primary_ == &collider) {
      // Cleared before SetPrimary, which would otherwise put the leaving collider back into Bullet
      // as a static object. The collider is already off the chain, so ChoosePrimary cannot return
      // it either.
      body->primary_ = nullptr;
      if (worldEnds) {
        bullet_.Extract(*body->body_);
        body->body_->setCollisionShape(bullet_.EmptyShape());
      } else {
        SetPrimary(*body, ChoosePrimary(object));
      }
    }
  }
  // The object and the shape are given up last, once the body has another shape and nothing in
  // Bullet uses them through this collider.
  bullet_.Extract(*collider.object_);
  objects_.Release(collider.object_);
  collider.object_ = nullptr;
  shapes_.Release(collider.Type().key, collider.builtKey_, collider.builtScale_);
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
  // The slot is the body's index in bodies_, which lets RemoveBody take it out without a search.
  body.slot_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&body);

  // Mass 1 and the empty shape are placeholders: SetPrimary below sets the real shape, and
  // ConfigureBody, which it calls, the real mass.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, bullet_.EmptyShape());
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setSleepingThresholds(kSleepThreshold, kSleepThreshold);
  body.body_->setLinearVelocity(ToBullet(body.velocity_));
  body.body_->setAngularVelocity(ToBullet(body.angularVelocity_));
  // The colliders must be linked before SetPrimary, since Label tags the Bullet body only through
  // a collider whose body_ is set. They are labelled again afterwards because the dynamic flag
  // reads appliedKinematic_, which ConfigureBody writes.
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) collider->body_ = &body;
  SetPrimary(body, ChoosePrimary(object));
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) Label(*collider);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  // A body without a slot, such as one already removed, has nothing in Bullet to take down.
  if (body.slot_ < 0) return;
  btRigidBody& bullet = *body.body_;
  // Saved on the component before the Bullet body goes, so that AddBody can start a new one with
  // the same velocities.
  body.velocity_ = FromBullet(bullet.getLinearVelocity());
  body.angularVelocity_ = FromBullet(bullet.getAngularVelocity());
  bullet_.Extract(bullet);
  ObjectEntry& entry = EntryOf(body.Owner());
  for (Collider* collider = entry.colliders; collider; collider = collider->next_) {
    collider->body_ = nullptr;
    // The primary's own object was out of Bullet while the body carried its shape, so it comes
    // back at the body's last pose. The link is cleared first, and Label therefore drops the
    // dynamic flag.
    if (collider == body.primary_) Reinsert(*collider, bullet.getWorldTransform());
    Label(*collider);
  }
  entry.body = nullptr;
  body.primary_ = nullptr;
  body.body_.reset();
  body.pendingPosition_.reset();
  body.pendingRotation_.reset();
  // The last body fills the gap: with five bodies and slot 1 leaving, the one in slot 4 moves to
  // 1. The removed body may itself be the last, so its slot is set to -1 only after the swap.
  RigidBody* last = bodies_.back();
  bodies_[static_cast<std::size_t>(body.slot_)] = last;
  last->slot_ = body.slot_;
  bodies_.pop_back();
  body.slot_ = -1;
}

// Steps may not come for a while (a pause): a full list drops the colliders
// since destroyed, whose pairs end anyway, and repeats.
void PhysicsWorld::NoteLeft(ObjectId collider) {
  if (left_.size() == left_.capacity() && !left_.empty()) {
    std::erase_if(left_, [this](ObjectId id) { return world_.Resolve(id) == nullptr; });
    // Sorting brings repeats together for std::unique. The order of the list has no other meaning,
    // and ForgetLeftColliders sorts it again.
    std::sort(left_.begin(), left_.end());
    left_.erase(std::unique(left_.begin(), left_.end()), left_.end());
  }
  left_.push_back(collider);
}

// Not while contacts are raised: those buffers are being walked.
void PhysicsWorld::ReserveBuffers(std::size_t pairs) {
  // A collider added during a contact call gets no room here; CollectContacts asks again before
  // the next pairs are gathered, for at least one pair per collider.
  if (dispatcher_.Raising() || pairs <= contacts_.Capacity()) return;
  contacts_.Reserve(pairs);
  bullet_.ReserveBoxOverlaps(pairs);
}

// The first solid collider of the object, else its first collider.
Collider* PhysicsWorld::ChoosePrimary(const SceneObject& object) {
  Collider* first = EntryOf(object).colliders;
  // Goes by builtTrigger_, not isTrigger, so the choice matches the shapes as built; a changed
  // setting counts once RefreshShape has taken it over. The result is null for an object without
  // colliders.
  for (Collider* collider = first; collider; collider = collider->next_) {
    if (!collider->builtTrigger_) return collider;
  }
  return first;
}

void PhysicsWorld::SetPrimary(RigidBody& body, Collider* primary) {
  btRigidBody& bullet = *body.body_;
  // The body stays out of Bullet while its shape, mass and pose change, and is inserted again at
  // the end.
  bullet_.Extract(bullet);
  if (body.primary_ && body.primary_ != primary) Reinsert(*body.primary_, bullet.getWorldTransform());
  body.primary_ = primary;
  if (primary) bullet_.Extract(*primary->object_);
  bullet.setCollisionShape(primary ? primary->shape_ : bullet_.EmptyShape());
  // The order matters: the inertia is computed from the shape just set, BodyPose reads the new
  // primary's offset, and Label reads the kinematic state that is applied here.
  ConfigureBody(body, body.appliedStep_);
  const Transform& transform = body.GetTransform();
  const btTransform pose = BodyPose(body, transform.Position(), transform.Rotation());
  bullet.setWorldTransform(pose);
  bullet.setInterpolationWorldTransform(pose);
  if (primary) {
    Label(*primary);
  } else {
    BulletWorld::Tag(bullet, {}, 0);
  }
  bullet_.Insert(bullet, body.Owner().Layer());
}

// A collider that stops shaping a body becomes a static object where the body is.
void PhysicsWorld::Reinsert(Collider& collider, const btTransform& pose) {
  collider.object_->setWorldTransform(pose);
  // SyncCollider trusts this value to tell whether the object's basis is current, so it has to
  // change together with the pose.
  collider.placedRotation_ = FromBullet(pose.getRotation());
  bullet_.Insert(*collider.object_, collider.builtLayer_);
}

// Mass, flags, gravity and damping of a body that is out of the Bullet world.
void PhysicsWorld::ConfigureBody(RigidBody& body, float step) {
  btRigidBody& bullet = *body.body_;
  const float mass = body.isKinematic ? 0.0f : std::max(body.mass, kMinMass);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  // Inertia stays zero without a collider or for a kinematic body; Bullet then lets no torque turn
  // it.
  if (body.primary_ && mass > 0.0f) bullet.getCollisionShape()->calculateLocalInertia(mass, inertia);
  bullet.setMassProps(mass, inertia);
  bullet.updateInertiaTensor();
  int flags = bullet.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.primary_ && body.primary_->builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  bullet.setCollisionFlags(flags);
  // The flag keeps Bullet from giving the body the world's gravity when it is added. Bullet stores
  // gravity as a force scaled by mass, so setGravity has to follow setMassProps.
  bullet.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  bullet.setGravity(body.useGravity ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  // Damping depends on the step length. When that is still zero it is left alone, and
  // PrepareBodies configures the body again once it sees a different step.
  if (step > 0.0f) bullet.setDamping(DampingFor(body.drag, step), DampingFor(body.angularDrag, step));
  bullet.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
  if (body.freezeRotation) bullet.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  if (body.isKinematic) {
    bullet.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    bullet.forceActivationState(ACTIVE_TAG);
    bullet.setDeactivationTime(0.0f);
  }
  // These copies are what PrepareBodies compares with. The mass is stored as set, not as clamped,
  // or a mass of 0 would look changed at every step.
  body.appliedMass_ = body.mass;
  body.appliedKinematic_ = body.isKinematic;
  body.appliedGravity_ = body.useGravity;
  body.appliedFreezeRotation_ = body.freezeRotation;
  body.appliedDrag_ = body.drag;
  body.appliedAngularDrag_ = body.angularDrag;
  body.appliedStep_ = step;
}

btTransform PhysicsWorld::BodyPose(const RigidBody& body, const Vector3& position, const Quaternion& rotation) const {
  const Collider* primary = body.primary_;
  // The Bullet pose sits at the shape's centre, not at the object's origin: position (5, 0, 0),
  // scale 2, centre (0, 1, 0) and no rotation give (5, 2, 0). WriteBack subtracts the same offset.
  const Vector3 offset = primary ? primary->builtScale_ * primary->builtCenter_ : Vec3::Zero;
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * offset));
}

void PhysicsWorld::Label(Collider& collider) const {
  const RigidBody* body = collider.body_;
  // A collider counts as dynamic through its object's body, even when Bullet holds it as a
  // separate static object. It must be labelled again whenever the body link, the trigger setting
  // or the applied kinematic state changes.
  const int flags = (collider.builtTrigger_ ? BulletWorld::kTriggerTag : 0) |
                    (body && !body->appliedKinematic_ ? BulletWorld::kDynamicTag : 0);
  BulletWorld::Tag(*collider.object_, collider.Id(), flags);
  int responseFlags = collider.object_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (collider.builtTrigger_) responseFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  collider.object_->setCollisionFlags(responseFlags);
  if (body && body->primary_ == &collider) BulletWorld::Tag(*body->body_, collider.Id(), flags);
}

// --- moves -------------------------------------------------------------------------

void PhysicsWorld::QueueSync(SceneObject& object) {
  // The flag keeps an object in the queue once, however often it moves before SyncMoved clears it.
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
  // While entry i is handled, the table row of entry i + 18 is fetched, the collider of i + 12,
  // and the transform and Bullet object of i + 6. These are hints only and change no result.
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
      // The object may still be alive with its colliders gone. Its flag has to be cleared all the
      // same, or QueueSync would ignore it from then on.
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
  // Runs before the origin and the primary are read, because RefreshShape can change both the
  // built centre and which collider shapes the body.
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
  // Without a turn, comparing origins is enough and saves converting the quaternion to a matrix.
  const bool moved = turned ? !(object.getWorldTransform() == btTransform(ToBullet(rotation), origin))
                            : object.getWorldTransform().getOrigin() != origin;
  const int layer = collider.Owner().Layer();
  const bool relayered = layer != collider.builtLayer_;
  if (!reshaped && !relayered && !moved) return;

  if (relayered) {
    collider.builtLayer_ = layer;
    // Bullet takes a filter group when an object is added, so a layer change means taking the
    // object out and inserting it again.
    bullet_.Extract(object);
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
      // A teleported dynamic body starts anew from this pose, and is woken because a sleeping one
      // would not be simulated there.
      object.setInterpolationWorldTransform(pose);
      object.activate(true);
    }
  }
  if (relayered) {
    bullet_.Insert(object, layer);
  } else {
    bullet_.UpdateAabb(object);
  }
}

// Rebuilds the shape when the settings or the world scale changed since it was built.
bool PhysicsWorld::RefreshShape(Collider& collider, const Vector3& scale) {
  const Vector4 key = collider.ShapeKey();
  // A missing shape forces a build, whatever the other fields hold from an earlier registration.
  if (collider.shape_ && key == collider.builtKey_ && scale == collider.builtScale_ &&
      collider.center == collider.builtCenter_ && collider.isTrigger == collider.builtTrigger_) {
    return false;
  }
  // The old key is kept because the built fields are overwritten below. The old shape is released
  // last, when neither the collider's object nor the body uses it; if only the centre or the
  // trigger setting changed, the new request shares the same shape.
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
  bullet_.CleanPairs(*collider.object_);
  // The body's shape, or which collider gives it, may have changed.
  RigidBody* body = collider.body_;
  // A trigger change on one collider can move the primary to another: if the first of two solid
  // colliders becomes a trigger, the second takes over.
  if (body && (triggerChanged || body->primary_ == &collider)) SetPrimary(*body, ChoosePrimary(collider.Owner()));
  Label(collider);
  if (hadShape) shapes_.Release(collider.Type().key, oldKey, oldScale);
  return true;
}

btCollisionShape* PhysicsWorld::AcquireShape(const Collider& collider, const Vector4& settings, const Vector3& scale) {
  const TypeKey type = collider.Type().key;
  // Shapes are shared by type, settings and signed scale, and Release must be given the same three
  // values. Only the built geometry uses the absolute scale, so a mirrored object gets positive
  // sizes.
  if (btCollisionShape* shared = shapes_.Share(type, settings, scale)) return shared;
  return shapes_.Add(type, settings, scale, collider.BuildShape(glm::abs(scale)));
}

// Body settings changed since the last step, and pending MovePosition/MoveRotation.
void PhysicsWorld::PrepareBodies(float step) {
  for (RigidBody* body : bodies_) {
    if (body->mass != body->appliedMass_ || body->isKinematic != body->appliedKinematic_ ||
        body->useGravity != body->appliedGravity_ || body->drag != body->appliedDrag_ ||
        body->angularDrag != body->appliedAngularDrag_ || body->freezeRotation != body->appliedFreezeRotation_ ||
        step != body->appliedStep_) {
      // Bullet files a body by its mass and flags when it is added, so it is out of the world
      // while they change. The labels follow, since the kinematic state decides the dynamic flag.
      bullet_.Extract(*body->body_);
      ConfigureBody(*body, step);
      bullet_.Insert(*body->body_, body->Owner().Layer());
      for (Collider* collider = EntryOf(body->Owner()).colliders; collider; collider = collider->next_) {
        Label(*collider);
      }
    }
    if (!body->pendingPosition_ && !body->pendingRotation_) continue;
    const Transform& transform = body->GetTransform();
    // A transform write since the move was asked for is a teleport, and it wins.
    if (body->pendingPosition_ && transform.Position() != body->pendingFromPosition_) body->pendingPosition_.reset();
    if (body->pendingRotation_ && transform.Rotation() != body->pendingFromRotation_) body->pendingRotation_.reset();
    if (!body->pendingPosition_ && !body->pendingRotation_) continue;
    // If only one of position and rotation was asked for, the other comes from the transform.
    const btTransform pose = BodyPose(*body, body->pendingPosition_.value_or(transform.Position()),
                                      body->pendingRotation_.value_or(transform.Rotation()));
    body->pendingPosition_.reset();
    body->pendingRotation_.reset();
    btRigidBody& bullet = *body->body_;
    bullet.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from the
    // difference to the new one, and so lets it push what it touches.
    if (!body->appliedKinematic_) {
      bullet.setInterpolationWorldTransform(pose);
      bullet.activate(true);
    }
    bullet_.UpdateAabb(bullet);
    // Makes Step write the pose back even for a kinematic or sleeping body, which it would
    // otherwise skip.
    body->movedThisStep_ = true;
  }
}

void PhysicsWorld::RefreshBodyAabbs() {
  for (RigidBody* body : bodies_) {
    btRigidBody& bullet = *body->body_;
    // The constructor hands this method to the Bullet world as a callback. Sleeping and kinematic
    // bodies are skipped: their boxes are updated where they are moved, in SyncCollider and
    // PrepareBodies.
    if (bullet.isActive() && !bullet.isStaticOrKinematicObject()) bullet_.UpdateAabb(bullet);
  }
}

// Writes the simulated pose to the transform without queueing the object again.
void PhysicsWorld::WriteBack(RigidBody& body) {
  const btTransform& pose = body.body_->getWorldTransform();
  const Quaternion rotation = FromBullet(pose.getRotation());
  const Collider* primary = body.primary_;
  const Vector3 offset = primary ? primary->builtScale_ * primary->builtCenter_ : Vec3::Zero;
  SceneObject& object = body.Owner();
  // With the flag set, the transform write does not queue this object. The earlier value is
  // restored, so an object already in the queue stays marked as queued.
  const bool wasDirty = object.physicsDirty_;
  object.physicsDirty_ = true;
  object.GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * offset, rotation);
  object.physicsDirty_ = wasDirty;
  for (Collider* collider = EntryOf(object).colliders; collider; collider = collider->next_) {
    // The object is not queued, so its other colliders have to follow the body here.
    if (collider != primary) SyncCollider(*collider);
  }
}

// --- the step ------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  ENGINE_ASSERT(world_.GetTime().inFixedStep && !dispatcher_.Raising(),
                "a physics step outside a fixed step or while its contacts are raised");
  // Transform writes go in first, so that PrepareBodies works with current shapes and primaries
  // when it computes the poses for requested moves.
  SyncMoved();
  PrepareBodies(seconds);
  // Nothing to simulate without bodies: collision detection is the whole step.
  bullet_.Step(seconds, !bodies_.empty());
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
  // BeginStep turns the last pairs into the previous step's, which ForgetLeftColliders then thins
  // out; EndStep compares what is left, so the forgetting has to come between the two.
  contacts_.BeginStep();
  points_.clear();
  bullet_.CollectContacts(contacts_, points_);
  ForgetLeftColliders();
  contacts_.EndStep();
}

// A collider that left the physics world since the last step ended its pairs
// there (without an exit); if it is back, they begin anew with an enter.
void PhysicsWorld::ForgetLeftColliders() {
  if (left_.empty()) return;
  std::sort(left_.begin(), left_.end());
  const auto left = [this](ObjectId id) { return std::binary_search(left_.begin(), left_.end(), id); };
  // One side having left is enough to drop a pair. The binary search needs the sorted list, and
  // repeated ids in it do no harm.
  contacts_.ForgetPrevious([&](const ContactPair& pair) { return left(pair.a) || left(pair.b); });
  left_.clear();
}

void PhysicsWorld::DispatchContacts() {
  ENGINE_ASSERT(world_.GetTime().inFixedStep, "contacts raised outside a fixed step");
  dispatcher_.Raise(contacts_, points_);
}

void PhysicsWorld::RunStepListeners(float seconds) {
  stepListeners_.ForEach([this, seconds](PhysicsStepListener& listener) {
    WorldInternals::Guard(world_, [&] { listener.AfterPhysicsStep(seconds); });
  });
}

// --- queries and settings -------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
  // A unit direction makes maxDistance and the reported distance world lengths, whatever the
  // length of the ray's direction.
  const Vector3 direction = Vec3::Normalized(ray.direction);
  const bool finite = std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
  // Written as a negated comparison so that a NaN distance is refused as well; infinity passes.
  if (!finite || Vec3::SqrMagnitude(direction) == 0.0f || !(maxDistance > 0.0f)) return false;
  SyncMoved();
  BulletWorld::RayHit found;
  const bool hitTriggers = triggers == QueryTriggers::Collide;
  if (!bullet_.RayTest(ray.origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask), hitTriggers, found)) {
    return false;
  }
  auto* collider = static_cast<Collider*>(world_.Resolve(found.collider));
  // An id that no longer resolves to a collider counts as a miss, and `hit` is left untouched as
  // on the other failures.
  if (!collider) return false;
  hit.collider = collider;
  hit.point = found.point;
  hit.normal = found.normal;
  hit.distance = found.distance;
  return true;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  Bounds bounds;
  // An unregistered collider has no shape or Bullet object to measure, so its bounds are just
  // centred on the transform.
  if (!collider.registered_) {
    bounds.center = collider.GetTransform().Position();
    return bounds;
  }
  SyncMoved();
  const RigidBody* body = collider.body_;
  // A primary's own object is out of Bullet and is not moved along, so the pose must be read from
  // the body.
  const btCollisionObject& object =
      body && body->primary_ == &collider ? static_cast<const btCollisionObject&>(*body->body_) : *collider.object_;
  btVector3 low;
  btVector3 high;
  collider.shape_->getAabb(object.getWorldTransform(), low, high);
  bounds.SetMinMax(FromBullet(low), FromBullet(high));
  return bounds;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  // Kept here too because ConfigureBody gives it to bodies that are set up later.
  gravity_ = gravity;
  bullet_.SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Objects already in Bullet carry the filter mask they were inserted with, so a changed pair of
  // layers must be applied to them as well. A layer out of range changes nothing.
  if (layers_.SetIgnored(a, b, ignore)) bullet_.Refilter(a, b);
}

void PhysicsWorld::SetLayerName(int layer, std::string name) { layers_.SetLayerName(layer, std::move(name)); }

void PhysicsWorld::ReservePairs(std::size_t pairs) {
  ReserveBuffers(pairs);
  bullet_.ReservePairs(pairs);
}

}  // namespace engine
