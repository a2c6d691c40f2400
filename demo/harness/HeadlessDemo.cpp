/*
 * Steps a world at a fixed frame time and gathers one transcript from two sources, the world's
 * debug log and the observer's lines. Input comes from a replayed recording or from the scripted
 * player, and that choice also decides when the run is done. ReplayInFreshWorld wraps a whole
 * replay and returns its results by value, so they outlive the world they came from.
 */
#include "demo/harness/HeadlessDemo.h"

#include "demo/DemoGame.h"
#include "demo/harness/StateHashLog.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <memory>
#include <string>

namespace demo {

std::string HeadlessDemo::RoadRecordingPath() { return DEMO_ROAD_RECORDING; }
std::string HeadlessDemo::RoadHashesPath() { return DEMO_ROAD_HASHES; }

HeadlessDemo::RunReport HeadlessDemo::ReplayInFreshWorld(const engine::InputRecording& recording, LineSink status,
                                                         bool console, LineSink hashes,
                                                         const std::string& levelDirectory) {
  // Declared first so that it is destroyed last: the hash log and the game both refer to it.
  engine::World world;
  engine::Debug::SetConsoleOutput(console);
  RunReport run;
  StateHashLog hashLog(world, [&run, &hashes](const std::string& line) {
    run.hashes.push_back(line);
    if (hashes) hashes(line);
  });
  // The status sink is passed through the hash log, which so gets to hear the observer's lines
  // too.
  HeadlessDemo game(world, hashLog.Watch(std::move(status)), levelDirectory);
  game.Replay(recording);
  run.frames = game.Run([&hashLog] { hashLog.AfterFrame(); });
  hashLog.Finish();
  run.done = game.Done();
  run.objectsLive = world.ObjectCount();
  run.transcript = game.Transcript();
  return run;
}

std::string HeadlessDemo::FirstDifference(const std::vector<std::string>& first, const std::vector<std::string>& later) {
  std::size_t line = 0;
  while (line < first.size() && line < later.size() && first[line] == later[line]) ++line;
  if (line == first.size() && line == later.size()) return {};
  const auto at = [line](const std::vector<std::string>& transcript) {
    return line < transcript.size() ? transcript[line] : std::string("(the log ends here)");
  };
  return "line " + std::to_string(line + 1) + ": " + at(first) + " / " + at(later);
}

HeadlessDemo::HeadlessDemo(engine::World& world, LineSink status, const std::string& levelDirectory)
    : world_(world), observer_(world, [this, status = std::move(status)](const std::string& line) {
        // Log entries written before this line are taken first, which keeps the transcript in the
        // order written. The status sink is called without a check, so it must not be empty.
        TakeLog();
        transcript_.push_back("frame " + std::to_string(world_.GetTime().frameCount) + ": " + line);
        status(line);
      }) {
  SetUpDemo(world_, 0, levelDirectory);
}

void HeadlessDemo::Replay(const engine::InputRecording& recording) {
  auto& input = world_.Input().SetSource<engine::ScriptedInput>();
  recording.ReplayInto(input, world_.Input().State());
  replay_ = &input;
}

void HeadlessDemo::PlayScripted(LineSink moves) {
  auto& recorder = world_.Input().SetSource<engine::InputRecorder>(std::make_unique<engine::ScriptedInput>());
  recorder_ = &recorder;
  // The player writes to the inner source while the world reads through the recorder around it.
  // The cast holds because the inner source is the ScriptedInput made just above.
  player_.emplace(world_, static_cast<engine::ScriptedInput&>(*recorder.Inner()), std::move(moves));
}

void HeadlessDemo::StepFrame() {
  world_.Step(kFrameSeconds);
  observer_.AfterFrame();
  if (player_) player_->AfterFrame();
  // The frame that uses up the last input already counts as the first of the tail.
  if (replay_ && replay_->PendingCount() == 0) ++tail_;
}

int HeadlessDemo::Run(const std::function<void()>& afterFrame) {
  int frames = 0;
  // If neither Replay nor PlayScripted was called, Done stays false and the run ends at the cap of
  // 7200 frames.
  while (!Done() && frames < kFrameCap) {
    StepFrame();
    if (afterFrame) afterFrame();
    ++frames;
  }
  return frames;
}

bool HeadlessDemo::Done() const {
  if (player_) return player_->Done();
  return replay_ && tail_ >= kReplayTail;
}

const engine::InputRecording* HeadlessDemo::Recorded() const { return recorder_ ? &recorder_->Recording() : nullptr; }

const std::vector<std::string>& HeadlessDemo::Transcript() {
  TakeLog();
  return transcript_;
}

void HeadlessDemo::TakeLog() {
  const engine::DebugLog& log = world_.Log();
  // Entries the bounded log dropped before they were taken are missing here too.
  logTaken_ = std::max(logTaken_, log.dropped);
  // logTaken_ counts from the start of the log, so the dropped count is subtracted to get an
  // index. With 100 dropped, 50 held and 120 taken, this reads entries 20 to 49.
  for (; logTaken_ < log.dropped + log.entries.size(); ++logTaken_) {
    transcript_.push_back(engine::Debug::Line(log.entries[logTaken_ - log.dropped]));
  }
}

}  // namespace demo
