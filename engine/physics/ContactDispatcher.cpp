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

void ContactDispatcher::Deliver(const ContactPair& pair, Phase phase, std::span<const ContactPoint> points) {
  const auto live = [this](ObjectId id) {
    auto* collider = static_cast<Collider*>(world_.Resolve(id));
    return collider && collider->IsLive() && collider->InPhysicsWorld() ? collider : nullptr;
  };
  Collider* a = live(pair.a);
  Collider* b = live(pair.b);
  if (!a || !b) return;
  Notify(*a, *b, pair, phase, false, points);
  Notify(*b, *a, pair, phase, true, points);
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

// Only immediate destruction frees a collider during the frame, and then the
// pair is out of the physics world before `self` or `other` is touched.
void ContactDispatcher::Notify(Collider& self, Collider& other, const ContactPair& pair, Phase phase, bool flipped,
                               std::span<const ContactPoint> points) {
  if (!InPhysicsWorld(pair)) return;
  if (pair.kind == ContactKind::Trigger) {
    void (Component::*hook)(Collider&) = phase == Phase::Enter  ? &Component::OnTriggerEnter
                                         : phase == Phase::Stay ? &Component::OnTriggerStay
                                                                : &Component::OnTriggerExit;
    NotifyComponents(self.Owner(), pair, [&](Component& component) { (component.*hook)(other); });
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
  void (Component::*hook)(const Collision&) = phase == Phase::Enter  ? &Component::OnCollisionEnter
                                              : phase == Phase::Stay ? &Component::OnCollisionStay
                                                                     : &Component::OnCollisionExit;
  NotifyComponents(self.Owner(), pair, [&](Component& component) { (component.*hook)(collision); });
}

// Components added by a call wait for the next step; removed ones are skipped.
// A side that leaves the physics world ends the pair's calls, its own later
// components included.
template <class Call>
void ContactDispatcher::NotifyComponents(SceneObject& object, const ContactPair& pair, const Call& call) {
  const std::size_t count = object.Components().size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = object.Components()[i];
    if (component->IsLive()) WorldInternals::Guard(world_, [&] { call(*component); });
    if (!InPhysicsWorld(pair)) return;
  }
}

}  // namespace engine
