#pragma once
// The runner scene built with the engine's own objects: scene objects with
// box colliders, scripted movers and trigger zones in a world stepped frame
// by frame.

#include "bench/RunnerScene.h"

#include <memory>

namespace engine {
class World;
}

namespace bench {

class EngineRunner {
 public:
  explicit EngineRunner(int movers);
  ~EngineRunner();
  EngineRunner(const EngineRunner&) = delete;
  EngineRunner& operator=(const EngineRunner&) = delete;

  void Frame();
  runner::Counts Counts() const { return counts_; }

 private:
  runner::Counts counts_;  // written by the movers
  std::unique_ptr<engine::World> world_;
};

}  // namespace bench
