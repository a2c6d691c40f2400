#pragma once
// The demo game run without a window, one frame of 1/60 s at a time, with the
// observer reporting it: a recorded session replayed (the road recording kept
// with the demo, by default), or the scripted player playing the road while
// its input is recorded. The headless runner and the road test run the same
// thing. A run keeps its transcript, so that runs can be compared.

#include "demo/harness/LevelObserver.h"
#include "demo/harness/ScriptedPlayer.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  // The state hashes its replay gives (demo --hash), kept beside it.
  static std::string RoadHashesPath();

  // What a replay in a world of its own did.
  struct RunReport {
    std::vector<std::string> transcript;
    std::vector<std::string> hashes;  // the state hash lines (StateHashLog)
    int frames = 0;
    std::size_t objectsLive = 0;  // at the end
    bool done = false;
  };
  // Replays `recording` in a fresh world from start-up to the end of its tail
  // (or the frame cap); `status` hears the observer's lines, `hashes` (if
  // any) the state hash lines, and `console` prints the world's debug log as
  // it is written. The levels are the recipes, or the level files in `levelDirectory`.
  static RunReport ReplayInFreshWorld(const engine::InputRecording& recording, LineSink status, bool console,
                                      LineSink hashes = {}, const std::string& levelDirectory = {});
  // Where `later` departs from `first` ("line 12: ... / ..."); empty when they are the same.
  static std::string FirstDifference(const std::vector<std::string>& first, const std::vector<std::string>& later);

  // Sets the demo up on `world`; `status` hears the observer's lines. Choose
  // what plays (Replay or PlayScripted) before the first frame. The levels
  // are the recipes, or the level files in `levelDirectory`.
  HeadlessDemo(engine::World& world, LineSink status, const std::string& levelDirectory = {});
  HeadlessDemo(const HeadlessDemo&) = delete;
  HeadlessDemo& operator=(const HeadlessDemo&) = delete;

  void Replay(const engine::InputRecording& recording);
  // `moves` hears the scripted player's moves; Recorded() then holds its input.
  void PlayScripted(LineSink moves);

  // One frame: the world's, then the observer's report, then the player's next move.
  void StepFrame();
  // Steps until done or the frame cap is reached, calling `afterFrame` (if
  // any) after each frame; returns the frames stepped.
  int Run(const std::function<void()>& afterFrame = {});
  // The scripted player is done, or the replay's input ran out and its tail played.
  bool Done() const;
  // The scripted player's input so far; none in a replay.
  const engine::InputRecording* Recorded() const;
  // The run so far, line by line in the order written: the world's debug log
  // ("[info] ...") and the observer's lines ("frame 12: ...").
  const std::vector<std::string>& Transcript();

 private:
  void TakeLog();

  engine::World& world_;
  std::vector<std::string> transcript_;
  std::size_t logTaken_ = 0;  // debug log entries written so far (dropped ones too) that the transcript has seen
  LevelObserver observer_;
  std::optional<ScriptedPlayer> player_;
  const engine::InputRecorder* recorder_ = nullptr;
  const engine::ScriptedInput* replay_ = nullptr;
  int tail_ = 0;
};

}  // namespace demo
