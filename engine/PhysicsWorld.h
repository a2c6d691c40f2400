#pragma once
// The physics world of a World: colliders, rigid bodies and contacts on Bullet.

namespace engine {

class SceneObject;
class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  // Syncs moved transforms, simulates one step and collects this step's contacts.
  void Step(float seconds);
  // Raises the enter, stay and exit calls of the contacts collected by Step.
  void DispatchContacts();
  // The object's transform changed; its colliders are re-synced before the next step.
  void MarkMoved(SceneObject& object);

 private:
  World& world_;
};

}  // namespace engine
