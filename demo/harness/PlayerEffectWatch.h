#pragma once
// Reads, once per frame, what the road's gates and pickups do to the player
// and reports each change, on and off: a speed boost, a shrink, the shield,
// the paint, a stun, the tank model, and every coin piled on the backpack.
// The zones raise no events of their own, so it compares the player's state
// with the last frame's; it finds the parts it reads once per level.

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Renderer;
class SceneObject;
class World;
}  // namespace engine
namespace GameFramework::EC {
class LifeComponent;
class MovementComponent;
}  // namespace GameFramework::EC
namespace GameFramework::Effectors {
class StackPoint;
}

namespace demo {

class PlayerEffectWatch {
 public:
  using LineSink = std::function<void(const std::string&)>;

  explicit PlayerEffectWatch(LineSink report) : report_(std::move(report)) {}

  // Finds the level's player and takes its state as it is.
  void Watch(engine::World& world);
  void AfterFrame();

 private:
  struct State {
    float speed = 1.0f;
    float size = 1.0f;
    bool shielded = false;
    bool painted = false;
    bool stunned = false;
    bool tank = false;
    int coins = 0;
  };

  State Read() const;
  void Compare(const State& now) const;

  LineSink report_;
  engine::Ref<engine::SceneObject> player_;
  engine::Ref<engine::Renderer> look_;
  engine::Ref<GameFramework::EC::LifeComponent> life_;
  engine::Ref<GameFramework::EC::MovementComponent> movement_;
  engine::Ref<GameFramework::Effectors::StackPoint> backpack_;
  engine::Ref<engine::SceneObject> tank_;
  State last_;
};

}  // namespace demo
