#pragma once
// Raises a step's contact changes: exits, then enters, then stays (from the
// step after the enter), pair order within each, once per step on every live
// component of both objects whose class overrides the hook (disabled ones too;
// destroyed or queued ones not), the object of the lower collider id first:
//  - OnTriggerEnter/Stay/Exit(other) when at least one collider is a trigger;
//  - OnCollisionEnter/Stay/Exit(collision) otherwise (solid pairs that involve
//    a non-kinematic rigid body; the tracker holds no other solid pairs).
// A pair is raised only if, when its turn comes, both colliders are live and
// in the physics world: a pair that ends because a collider left (disabled,
// deactivated, destroyed) is dropped, and neither side gets an exit; one that
// comes back begins its pairs anew with an enter (the physics world tells the
// tracker to forget them). Within a pair's calls, each component call needs
// both colliders still in the physics world: Destroy (end of frame) inside a
// call lets the rest of that pair's calls run on the other side, while a side
// that disables or hides itself, or DestroyImmediate of either side, ends them
// at once, its own later components included. Each call is guarded: a failure
// ends that call only and is logged as an error.

#include "engine/physics/Collision.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/ContactTracker.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Collider;
class SceneObject;
class World;

class ContactDispatcher {
 public:
  explicit ContactDispatcher(World& world) : world_(world) {}

  // `points` are the step's contact points that the pairs index into.
  void Raise(const ContactTracker<ContactPair>& contacts, std::span<const ContactPoint> points);
  // True while the calls are running: the tracker's lists are being walked.
  bool Raising() const { return raising_; }

 private:
  enum class Phase : std::uint8_t { Enter, Stay, Exit };

  static ContactHook HookFor(ContactKind kind, Phase phase);
  void Deliver(const ContactPair& pair, Phase phase, std::span<const ContactPoint> points);
  bool InPhysicsWorld(const ContactPair& pair) const;
  void Notify(Collider& self, Collider& other, const ContactPair& pair, Phase phase, ContactHook hook, bool flipped,
              std::span<const ContactPoint> points);
  template <class Call>
  void NotifyComponents(SceneObject& object, ContactHook hook, const ContactPair& pair, const Call& call);

  World& world_;
  std::vector<ContactPoint> sideContacts_;  // one side's view of a pair's points, reused
  bool raising_ = false;
};

}  // namespace engine
