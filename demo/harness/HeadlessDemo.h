#pragma once
// The demo game run without a window, one frame of 1/60 s at a time, with the
// observer reporting it: a recorded session replayed (the road recording kept
// with the demo, by default), or the scripted player playing the road while
// its input is recorded. The headless runner and the road test run the same
// thing.

#include "demo/harness/LevelObserver.h"
#include "demo/harness/ScriptedPlayer.h"

#include <optional>
#include <string>

namespace engine {
class InputRecorder;
class InputRecording;
class ScriptedInput;
class World;
}  // namespace engine

namespace demo {

class HeadlessDemo {
 public:
  using LineSink = LevelObserver::LineSink;

  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The whole road takes under a minute of frames; this is a guard, not a goal.
  static constexpr int kFrameCap = 60 * 120;
  // Frames a replay runs on after its last input, so that what it started plays out.
  static constexpr int kReplayTail = 180;

  // The recording of the road kept in the repository, which the scripted player writes.
  static std::string RoadRecordingPath();

  // Sets the demo up on `world`; `status` hears the observer's lines. Choose
  // what plays (Replay or PlayScripted) before the first frame.
  HeadlessDemo(engine::World& world, LineSink status);
  HeadlessDemo(const HeadlessDemo&) = delete;
  HeadlessDemo& operator=(const HeadlessDemo&) = delete;

  void Replay(const engine::InputRecording& recording);
  // `moves` hears the scripted player's moves; Recorded() then holds its input.
  void PlayScripted(LineSink moves);

  // One frame: the world's, then the observer's report, then the player's next move.
  void StepFrame();
  // Steps until done or the frame cap is reached; returns the frames stepped.
  int Run();
  // The scripted player is done, or the replay's input ran out and its tail played.
  bool Done() const;
  // The scripted player's input so far; none in a replay.
  const engine::InputRecording* Recorded() const;

 private:
  engine::World& world_;
  LevelObserver observer_;
  std::optional<ScriptedPlayer> player_;
  const engine::InputRecorder* recorder_ = nullptr;
  const engine::ScriptedInput* replay_ = nullptr;
  int tail_ = 0;
};

}  // namespace demo
