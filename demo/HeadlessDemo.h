#pragma once
// The demo game run without a window: the scripted player plays the road and
// the observer reports it, one frame of 1/60 s at a time. The headless runner
// and the road test run the same thing.

#include "demo/LevelObserver.h"
#include "demo/ScriptedPlayer.h"

#include <string>

namespace engine {
class World;
}

namespace demo {

class HeadlessDemo {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The whole road takes under a minute of frames; this is a guard, not a goal.
  static constexpr int kFrameCap = 60 * 120;

  // Sets the demo up on `world`; `status` hears the observer's lines, `moves` the player's.
  HeadlessDemo(engine::World& world, ScriptedPlayer::LineSink status, ScriptedPlayer::LineSink moves);

  // One frame: the world's, then the observer's report, then the player's next move.
  void StepFrame();
  // Steps until the road is done or the frame cap is reached; returns the frames stepped.
  int Run();
  bool Done() const { return player_.Done(); }

 private:
  engine::World& world_;
  LevelObserver observer_;
  ScriptedPlayer player_;
};

}  // namespace demo
