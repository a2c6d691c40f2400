// One frame of touch input: a recorded drag read through the recording format
// feeds one Dragging, whose report 4 input infos with 8 axis mappings each
// apply to 4 moving targets. Measured in the same run as one frame of the
// engine's runner scene with 1,000 movers, and reported against it.

#include "bench/AllocationCounter.h"
#include "bench/EngineRunner.h"
#include "bench/RunnerScene.h"

#include "ec/Entity.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "input/Dragging.h"
#include "input/InputHandler.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace IF = GameFramework::InputFramework;

// Turns a generated text recording of repeated drags into scripted input and measures what
// stepping a world on that input costs. RecordedDrag writes the text, InputScene's constructor
// parses it, replays it into its world's input and builds the handler and targets, and Frame then
// steps that world once per call. InputFrame drives it all: in each iteration it times the runner
// scene, builds a fresh InputScene, checks Ready, steps one untimed frame and times the rest. A
// static Registration object hands InputFrame to the benchmark library.
constexpr int kInfos = 4;
constexpr int kRunnerMovers = 1000;
// Step 0 presses, steps 1 to 100 move, step 101 releases, and steps 102 to 119 write no line,
// which leaves 18 idle frames before the next press.
constexpr int kCycle = 120;     // frames per gesture: press, 100 drag frames, release, idle
constexpr int kDragFrames = 100;

// The drag as a recording: the finger circles 40 pixels around its press point.
std::string RecordedDrag(int frames) {
  std::string text = "screen 1080 1920\n";
  // Frames count from 1, so frame 1 is step 0 (press), frame 102 is step 101 (release) and frame
  // 121 presses again. The 2,400 frames InputFrame asks for make exactly 20 whole gestures.
  for (int frame = 1; frame <= frames; ++frame) {
    const int step = (frame - 1) % kCycle;
    if (step > kDragFrames + 1) continue;
    const float angle = static_cast<float>(step) * 0.1f;
    const std::string phase = step == 0 ? "began" : step <= kDragFrames ? "moved" : "ended";
    // The press is at the centre (540, 900) and every later point lies on the circle, so the first
    // move already jumps about 40 pixels, to roughly (579.8, 904.0). At 0.1 radians a step, 100
    // moves cover 10 radians, about 1.6 turns. The circle stays well inside the 1080 by 1920
    // screen named in the header line.
    const float x = 540.0f + (step == 0 ? 0.0f : 40.0f * std::cos(angle));
    const float y = 900.0f + (step == 0 ? 0.0f : 40.0f * std::sin(angle));
    text += std::to_string(frame) + " touch 0 " + phase + ' ' + std::to_string(x) + ' ' + std::to_string(y) + '\n';
  }
  return text;
}

// Fills one mapping from its arguments. useMagnitude is not a parameter: it is derived from the
// effect and is true for Scale mappings alone.
IF::AxisCorelationDict Mapping(IF::InputAxis input, IF::EffectMode effect, IF::Axis axis, bool delta, float low,
                               float high) {
  IF::AxisCorelationDict entry;
  entry.inputAxis = input;
  entry.axisInfo.effect = effect;
  entry.axisInfo.effectAxis = axis;
  entry.axisInfo.useDelta = delta;
  entry.axisInfo.useMagnitude = effect == IF::EffectMode::Scale;
  entry.axisInfo.rangeLimit = {low, high};
  return entry;
}

// Four of each gesture axis: delta and direction mappings of every effect.
std::vector<IF::AxisCorelationDict> EightMappings(engine::SceneObject& lookAt) {
  using IF::Axis;
  using IF::EffectMode;
  using IF::InputAxis;
  std::vector<IF::AxisCorelationDict> mappings{
      Mapping(InputAxis::Horizontal, EffectMode::Translation, Axis::X, true, -3, 3),
      Mapping(InputAxis::Horizontal, EffectMode::Rotation, Axis::Y, true, -30, 30),
      Mapping(InputAxis::Horizontal, EffectMode::Translation, Axis::X, false, -1, 1),
      Mapping(InputAxis::Horizontal, EffectMode::Scale, Axis::X, false, 0.5f, 2),
      Mapping(InputAxis::Vertical, EffectMode::Translation, Axis::Z, true, -3, 3),
      Mapping(InputAxis::Vertical, EffectMode::Scale, Axis::Y, true, 0.5f, 2),
      Mapping(InputAxis::Vertical, EffectMode::Translation, Axis::Z, false, -1, 1),
      Mapping(InputAxis::Vertical, EffectMode::Rotation, Axis::X, false, -20, 20),
  };
  // Index 2 is the horizontal, non-delta X translation, so reordering the list above would give
  // the look-at target to another mapping.
  mappings[2].axisInfo.lookAtTarget = lookAt;
  return mappings;
}

// Owns the world and, through it, every object of the scene. A failed parse leaves the world
// without objects and events_ at 0, so callers must check Ready before relying on Frame.
class InputScene {
 public:
  explicit InputScene(int frames) : world_(std::make_unique<engine::World>()) {
    engine::World& world = *world_;
    engine::InputRecording recording;
    engine::InputRecording::Error error;
    if (!engine::InputRecording::Parse(RecordedDrag(frames), recording, error)) return;
    recording.ReplayInto(world.Input().SetSource<engine::ScriptedInput>(), world.Input().State());
    events_ = recording.events.size();

    // One batch spans all the objects because many fields, such as startMode and the handler's
    // infos, are assigned after AddComponent. They are all in place by the time the batch ends.
    world.BeginActivationBatch();
    engine::SceneObject& lookAt = world.CreateObject("LookAt");
    lookAt.GetTransform().SetPosition({0, 0, 50});
    engine::SceneObject& handlerObject = world.CreateObject("Input");
    auto& dragging = handlerObject.AddComponent<IF::Dragging>();
    auto& handler = handlerObject.AddComponent<IF::InputHandler>();
    for (int i = 0; i < kInfos; ++i) {
      engine::SceneObject& target = world.CreateObject("Target");
      target.AddComponent<GameFramework::EC::Entity>();
      auto& movement = target.AddComponent<GameFramework::EC::MovementComponent>();
      auto mode = std::make_shared<GameFramework::EC::DirectionalForwardMovementMode>();
      mode->customDirection = true;
      movement.movementModes.push_back(mode);
      movement.SetMovementMode(mode);
      movement.startMode = GameFramework::EC::StartMode::StartOnPlay;
      // The reference is used only within this pass, since the next emplace_back may move the
      // elements. All four infos point at the same Dragging, while each has its own target and its
      // own list of eight mappings.
      IF::InputInfo& info = handler.inputInfos.emplace_back();
      info.activateOnInit = true;
      info.target = target;
      info.childTargetSceneObjectName.clear();
      info.currentInputMode = dragging;
      info.inputAxisCorelation = EightMappings(lookAt);
    }
    world.EndActivationBatch();
  }

  bool Ready() const { return events_ > 0; }
  void Frame() { world_->Step(runner::kFrameDelta); }

 private:
  std::unique_ptr<engine::World> world_;
  std::size_t events_ = 0;
};

// Mean seconds per frame of the engine's runner scene over its whole run.
double RunnerFrameSeconds() {
  // Construction stays outside the clock, but the first frame is inside it, unlike in InputFrame,
  // where the first frame is left out.
  EngineRunner scene(kRunnerMovers);
  const Clock::time_point start = Clock::now();
  for (int frame = 0; frame < runner::kFrames; ++frame) scene.Frame();
  return std::chrono::duration<double>(Clock::now() - start).count() / runner::kFrames;
}

void InputFrame(benchmark::State& state) {
  const int frames = 2400;
  double inputSeconds = 0.0;
  double runnerSeconds = 0.0;
  double allocations = 0.0;
  for (auto _ : state) {
    runnerSeconds += RunnerFrameSeconds();
    // Set-up needs no pausing of the library's timer, because only the value given to
    // SetIterationTime counts as this benchmark's time.
    InputScene scene(frames);
    if (!scene.Ready()) {
      state.SkipWithError("the recorded drag did not parse");
      break;
    }
    scene.Frame();  // initialises the handler and its infos
    AllocationCounter::Reset();
    const Clock::time_point start = Clock::now();
    // Starts at 1 because frame 0 ran above, so 2,399 frames are timed, and the divisors below use
    // frames - 1 to match.
    for (int frame = 1; frame < frames; ++frame) scene.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    allocations += static_cast<double>(AllocationCounter::Count()) / (frames - 1);
    inputSeconds += seconds / (frames - 1);
    // Passes the seconds of one average frame, not of the whole run, so the reported time reads
    // directly as time per frame.
    state.SetIterationTime(seconds / (frames - 1));
  }
  using benchmark::Counter;
  state.counters["input_us_per_frame"] = Counter(inputSeconds * 1e6, Counter::kAvgIterations);
  state.counters["runner_1000_ms_per_frame"] = Counter(runnerSeconds * 1e3, Counter::kAvgIterations);
  // Both sums cover the same iterations, so their ratio needs no averaging: 20 microseconds
  // against 1 millisecond gives 2 percent. The other counters are sums, which kAvgIterations
  // divides by the iteration count.
  state.counters["input_percent_of_runner"] = inputSeconds / runnerSeconds * 100.0;
  state.counters["allocs_per_input_frame"] = Counter(allocations, Counter::kAvgIterations);
}

// The empty check matters because min_element then returns end(), which must not be dereferenced.
double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// The constructor of the static object below registers the benchmark during static initialisation,
// so it is known before main runs the benchmarks.
struct Registration {
  Registration() {
    // The iteration count is fixed because the library would otherwise judge by the tiny per-frame
    // manual time and repeat the far longer real run many times. The "min" statistic is taken
    // across repetitions, not across these three iterations.
    benchmark::RegisterBenchmark("Input/DragFrame_4x8", InputFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(3)
        ->ComputeStatistics("min", Minimum);
  }
} registration;

}  // namespace
}  // namespace bench
