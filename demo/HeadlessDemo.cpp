/*
 * Sets the demo up on a borrowed world and steps it at a fixed frame length, so the world must
 * outlive this object.
 */
#include "demo/HeadlessDemo.h"

#include "demo/DemoGame.h"
#include "engine/World.h"

namespace demo {

HeadlessDemo::HeadlessDemo(engine::World& world, ScriptedPlayer::LineSink status, ScriptedPlayer::LineSink moves)
    : world_(world), observer_(world, std::move(status)), player_(world, std::move(moves)) {
  SetUpDemo(world_);
}

void HeadlessDemo::StepFrame() {
  world_.Step(kFrameSeconds);
  observer_.AfterFrame();
  player_.AfterFrame();
}

int HeadlessDemo::Run() {
  int frames = 0;
  // The cap of 7200 frames, two minutes of game time, ends a run that never finishes.
  while (!Done() && frames < kFrameCap) {
    StepFrame();
    ++frames;
  }
  return frames;
}

}  // namespace demo
