#pragma once
// Reads, once per frame, which weapon set the player holds (the game's
// PlayerController, by its animator's controller) and reports every swap:
// "armed: the rocket set, Rocket Launcher in the right hand". The set the
// player starts a level with is taken as it is, unreported.

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
struct AnimatorController;
class World;
}  // namespace engine
class PlayerController;

namespace demo {

class ArsenalWatch {
 public:
  using LineSink = std::function<void(const std::string&)>;

  explicit ArsenalWatch(LineSink report) : report_(std::move(report)) {}

  // Finds the level player's weapon sets and takes the one it holds.
  void Watch(engine::World& world);
  void AfterFrame();

 private:
  const engine::AnimatorController* Held() const;

  LineSink report_;
  engine::Ref<PlayerController> arsenal_;
  const engine::AnimatorController* held_ = nullptr;  // compared, never read
};

}  // namespace demo
