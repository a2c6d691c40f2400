#include "engine/physics/ContactDispatcher.h"

#include "engine/core/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace engine {

void ContactDispatcher::Raise(const ContactTracker<ContactPair>& contacts, std::span<const ContactPoint> points) {
  ENGINE_ASSERT(!raising_, "contacts raised from within a contact call");
  raising_ = true;
  for (const ContactPair& pair : contacts.Exits()) Deliver(pair, Phase::Exit, points);
  for (const ContactPair& pair : contacts.Enters()) Deliver(pair, Phase::Enter, points);
  for (const ContactPair& pair : contacts.Stays()) Deliver(pair, Phase::Stay, points);
  raising_ = false;
}

ContactHook ContactDispatcher::HookFor(ContactKind kind, Phase phase) {
  using enum Phase;
  if (kind == ContactKind::Trigger) {
    return phase == Enter ? ContactHook::TriggerEnter
           : phase == Stay ? ContactHook::TriggerStay
                           : ContactHook::TriggerExit;
  }
  return phase == Enter ? ContactHook::CollisionEnter
         : phase == Stay ? ContactHook::CollisionStay
                         : ContactHook::CollisionExit;
}

// A side whose object has no component overriding the hook is skipped: its
// calls would do nothing. `b` is touched after `a`'s calls only if the pair is
// still in the physics world, which also keeps it alive.
void ContactDispatcher::Deliver(const ContactPair& pair, Phase phase, std::span<const ContactPoint> points) {
  const auto live = [this](ObjectId id) {
    auto* collider = static_cast<Collider*>(world_.Resolve(id));
    return collider && collider->IsLive() && collider->InPhysicsWorld() ? collider : nullptr;
  };
  Collider* a = live(pair.a);
  Collider* b = live(pair.b);
  if (!a || !b) return;
  const ContactHook hook = HookFor(pair.kind, phase);
  const bool aHears = HasFlag(a->Owner().contactHooks_, hook);
  if (aHears) Notify(*a, *b, pair, phase, hook, false, points);
  if ((!aHears || InPhysicsWorld(pair)) && HasFlag(b->Owner().contactHooks_, hook)) {
    Notify(*b, *a, pair, phase, hook, true, points);
  }
}

// Both colliders are still in the physics world. Destroy (end of frame) keeps a
// collider there until the flush; disabling, deactivating or destroying now does not.
bool ContactDispatcher::InPhysicsWorld(const ContactPair& pair) const {
  const auto inWorld = [this](ObjectId id) {
    const auto* collider = static_cast<const Collider*>(world_.Resolve(id));
    return collider && collider->InPhysicsWorld();
  };
  return inWorld(pair.a) && inWorld(pair.b);
}

// The pair is in the physics world: only immediate destruction frees a
// collider during the frame, and it takes the pair out first.
void ContactDispatcher::Notify(Collider& self, Collider& other, const ContactPair& pair, Phase phase,
                               ContactHook hook, bool flipped, std::span<const ContactPoint> points) {
  if (pair.kind == ContactKind::Trigger) {
    void (Component::*call)(Collider&) = phase == Phase::Enter  ? &Component::OnTriggerEnter
                                         : phase == Phase::Stay ? &Component::OnTriggerStay
                                                                : &Component::OnTriggerExit;
    NotifyComponents(self.Owner(), hook, pair, [&](Component& component) { (component.*call)(other); });
    return;
  }
  sideContacts_.clear();
  // An exit's points belong to an earlier step.
  if (phase != Phase::Exit) {
    for (const ContactPoint& shared : points.subspan(pair.firstPoint, pair.pointCount)) {
      ContactPoint point = shared;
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
  void (Component::*call)(const Collision&) = phase == Phase::Enter  ? &Component::OnCollisionEnter
                                              : phase == Phase::Stay ? &Component::OnCollisionStay
                                                                     : &Component::OnCollisionExit;
  NotifyComponents(self.Owner(), hook, pair, [&](Component& component) { (component.*call)(collision); });
}

// Only components that override `hook` are called. Components added by a call
// wait for the next step; removed ones are skipped. A side that leaves the
// physics world ends the pair's calls, its own later components included.
template <class Call>
void ContactDispatcher::NotifyComponents(SceneObject& object, ContactHook hook, const ContactPair& pair,
                                         const Call& call) {
  const std::size_t count = object.Components().size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = object.Components()[i];
    if (!HasFlag(component->Type().contactHooks, hook) || !component->IsLive()) continue;
    WorldInternals::Guard(world_, [&] { call(*component); });
    if (!InPhysicsWorld(pair)) return;
  }
}

}  // namespace engine
