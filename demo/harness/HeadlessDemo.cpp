#include "demo/harness/HeadlessDemo.h"

#include "demo/DemoGame.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

#include <memory>

namespace demo {

std::string HeadlessDemo::RoadRecordingPath() { return DEMO_ROAD_RECORDING; }

HeadlessDemo::HeadlessDemo(engine::World& world, LineSink status) : world_(world), observer_(world, std::move(status)) {
  SetUpDemo(world_);
}

void HeadlessDemo::Replay(const engine::InputRecording& recording) {
  auto& input = world_.Input().SetSource<engine::ScriptedInput>();
  recording.ReplayInto(input, world_.Input().State());
  replay_ = &input;
}

void HeadlessDemo::PlayScripted(LineSink moves) {
  auto& recorder = world_.Input().SetSource<engine::InputRecorder>(std::make_unique<engine::ScriptedInput>());
  recorder_ = &recorder;
  player_.emplace(world_, static_cast<engine::ScriptedInput&>(*recorder.Inner()), std::move(moves));
}

void HeadlessDemo::StepFrame() {
  world_.Step(kFrameSeconds);
  observer_.AfterFrame();
  if (player_) player_->AfterFrame();
  if (replay_ && replay_->PendingCount() == 0) ++tail_;
}

int HeadlessDemo::Run() {
  int frames = 0;
  while (!Done() && frames < kFrameCap) {
    StepFrame();
    ++frames;
  }
  return frames;
}

bool HeadlessDemo::Done() const {
  if (player_) return player_->Done();
  return replay_ && tail_ >= kReplayTail;
}

const engine::InputRecording* HeadlessDemo::Recorded() const { return recorder_ ? &recorder_->Recording() : nullptr; }

}  // namespace demo
