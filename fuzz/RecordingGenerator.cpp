/*
 * Builds a recording by walking forward through random frames and starting a random gesture at
 * each, which writes its events through Add. A gesture that finds its finger, pointer or key in
 * use is dropped. Use is tracked as the last busy frame, and a new use must start strictly later;
 * since the start frames in Generate only grow, one number per finger, mouse and key is enough to
 * keep uses from overlapping. Events are grouped by frame in a map, because a long drag writes
 * ahead of gestures that start after it, and Generate joins the groups in frame order.
 */
#include "fuzz/RecordingGenerator.h"

#include <algorithm>
#include <cmath>

namespace fuzz {

namespace {

using engine::InputEvent;
using engine::InputEventKind;
using engine::TouchPhase;
using engine::Vector2;

// Aimed points land this close to where the hint pressed.
constexpr float kAimPixels = 8.0f;

InputEvent TouchEvent(int finger, TouchPhase phase, Vector2 position) {
  InputEvent event;
  event.kind = InputEventKind::Touch;
  event.fingerId = finger;
  event.phase = phase;
  event.position = position;
  return event;
}

InputEvent PointerEvent(InputEventKind kind, Vector2 position) {
  InputEvent event;
  event.kind = kind;
  event.position = position;
  return event;
}

InputEvent KeyEvent(InputEventKind kind, engine::KeyCode key) {
  InputEvent event;
  event.kind = kind;
  event.key = key;
  return event;
}

}  // namespace

// Points keep their repeats, so a spot pressed three times is drawn three times as often as one
// pressed once; each key is kept once.
RecordingGenerator::Hints RecordingGenerator::Hints::From(const engine::InputRecording& recording) {
  Hints hints;
  for (const InputEvent& event : recording.events) {
    const bool press = event.kind == InputEventKind::PointerDown ||
                       (event.kind == InputEventKind::Touch && event.phase == TouchPhase::Began);
    if (press) hints.points.push_back(event.position);
    if (event.kind == InputEventKind::KeyDown && std::find(hints.keys.begin(), hints.keys.end(), event.key) == hints.keys.end()) {
      hints.keys.push_back(event.key);
    }
  }
  return hints;
}

RecordingGenerator::RecordingGenerator(std::uint32_t seed, Hints hints, engine::InputRecording::ScreenSize screen)
    : random_(seed), hints_(std::move(hints)), screen_(screen) {}

// A second call starts with everything free but continues the random sequence, so its result also
// depends on the calls before it.
engine::InputRecording RecordingGenerator::Generate(int frames) {
  lastFrame_ = static_cast<std::uint64_t>(std::max(frames, 0));
  frames_.clear();
  fingerBusy_.fill(0);
  mouseBusy_ = 0;
  keyBusy_.fill(0);
  // Starting at 1 leaves busy value 0 to mean never used. With 2000 frames the latest start is
  // 1999, which leaves frame 2000 for the release; with 0 frames the loop does not run.
  for (auto frame = static_cast<std::uint64_t>(random_.Range(1, 20)); frame < lastFrame_;
       frame += static_cast<std::uint64_t>(random_.Range(1, 25))) {
    Make(static_cast<Gesture>(random_.Range(0, static_cast<int>(Gesture::Count))), frame);
  }
  engine::InputRecording recording;
  recording.screen = screen_;
  for (const auto& [frame, events] : frames_) recording.events.insert(recording.events.end(), events.begin(), events.end());
  return recording;
}

void RecordingGenerator::Make(Gesture gesture, std::uint64_t frame) {
  switch (gesture) {
    case Gesture::Tap: Tap(frame); break;
    case Gesture::Drag: Drag(frame, random_.Range(2.0f, 20.0f), 5, 60); break;
    case Gesture::Swipe: Drag(frame, random_.Range(60.0f, 200.0f), 2, 5); break;
    case Gesture::TwoFingers: TwoFingers(frame); break;
    case Gesture::Click: Click(frame); break;
    case Gesture::Key: Key(frame); break;
    case Gesture::Count: break;
  }
}

void RecordingGenerator::Tap(std::uint64_t frame) {
  const int finger = FreeFinger(frame);
  if (finger >= 0) Stroke(finger, frame, AimedPoint(), Vector2(0.0f), random_.Range(0, 5));
}

void RecordingGenerator::Drag(std::uint64_t frame, float speed, int minFrames, int maxFrames) {
  const int finger = FreeFinger(frame);
  const Vector2 from = random_.Value() < 0.5f ? AimedPoint() : AnyPoint();
  if (finger >= 0) Stroke(finger, frame, from, Direction(speed), random_.Range(minFrames, maxFrames + 1));
}

void RecordingGenerator::TwoFingers(std::uint64_t frame) {
  const int first = FreeFinger(frame);
  if (first < 0) return;
  Stroke(first, frame, AnyPoint(), Direction(random_.Range(0.0f, 15.0f)), random_.Range(3, 40));
  const std::uint64_t later = frame + static_cast<std::uint64_t>(random_.Range(0, 4));
  // Asked only after the first Stroke has marked its finger busy: that lasts to frame + 4 or
  // later, or to the last frame, while later is at most frame + 3, so the second finger is a
  // different one.
  const int second = FreeFinger(later);
  if (second >= 0) Stroke(second, later, AnyPoint(), Direction(random_.Range(0.0f, 15.0f)), random_.Range(3, 40));
}

void RecordingGenerator::Click(std::uint64_t frame) {
  if (!PointerFree(frame)) return;
  const Vector2 at = AimedPoint();
  const int moves = random_.Range(0, 4);
  const Vector2 step = Direction(random_.Range(0.0f, 10.0f));
  Add(frame, PointerEvent(InputEventKind::PointerDown, at));
  Vector2 position = at;
  std::uint64_t last = frame;
  // Moves stop one frame short of the end to leave room for the release: a click at 1998 of 2000
  // with three moves drawn moves at 1999 only and comes up at 2000.
  for (int i = 1; i <= moves && frame + static_cast<std::uint64_t>(i) < lastFrame_; ++i) {
    position = OnScreen(position + step);
    last = frame + static_cast<std::uint64_t>(i);
    Add(last, PointerEvent(InputEventKind::PointerMove, position));
  }
  mouseBusy_ = Clamp(last + 1);
  Add(mouseBusy_, PointerEvent(InputEventKind::PointerUp, position));
}

void RecordingGenerator::Key(std::uint64_t frame) {
  const bool aimed = !hints_.keys.empty() && random_.Value() < 0.7f;
  const auto key = aimed ? hints_.keys[static_cast<std::size_t>(random_.Range(0, static_cast<int>(hints_.keys.size())))]
                         : static_cast<engine::KeyCode>(random_.Range(1, static_cast<int>(engine::kKeyCount)));
  std::uint64_t& busy = keyBusy_[static_cast<std::size_t>(key)];
  // A key released in this very frame still counts as down. Since busy is a reference, the
  // assignment below also marks the key in keyBusy_.
  if (busy >= frame) return;
  busy = Clamp(frame + static_cast<std::uint64_t>(random_.Range(1, 31)));
  Add(frame, KeyEvent(InputEventKind::KeyDown, key));
  Add(busy, KeyEvent(InputEventKind::KeyUp, key));
}

// Needs frame < lastFrame_, which FreeFinger ensures; otherwise the unsigned subtraction below
// would wrap. A stroke of 30 frames from 1990 of 2000 is cut to 9 moves, at 1991 to 1999, and
// lifts at 2000. From 1999 it has no moves and lifts in the next frame.
void RecordingGenerator::Stroke(int finger, std::uint64_t frame, Vector2 from, Vector2 step, int frames) {
  // The lift comes no later than the last frame.
  const auto moves = std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), lastFrame_ - frame - 1);
  // Chosen once for the whole stroke: only a step of exactly zero, as Tap passes, rests.
  const TouchPhase moving = step == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
  Vector2 position = OnScreen(from);
  Add(frame, TouchEvent(finger, TouchPhase::Began, position));
  for (std::uint64_t i = 1; i <= moves; ++i) {
    position = OnScreen(position + step);
    Add(frame + i, TouchEvent(finger, moving, position));
  }
  const TouchPhase lift = random_.Range(0, 8) == 0 ? TouchPhase::Canceled : TouchPhase::Ended;
  fingerBusy_[static_cast<std::size_t>(finger)] = frame + moves + 1;
  Add(frame + moves + 1, TouchEvent(finger, lift, position));
}

int RecordingGenerator::FreeFinger(std::uint64_t frame) const {
  // Fingers wait for the mouse but not for each other, so strokes may overlap on different ids.
  // The end test also covers a second finger whose delayed start falls past the recording.
  if (mouseBusy_ >= frame || frame >= lastFrame_) return -1;
  for (int finger = 0; finger < kFingers; ++finger) {
    if (fingerBusy_[static_cast<std::size_t>(finger)] < frame) return finger;
  }
  return -1;
}

// Stricter than FreeFinger: the mouse has to wait until every finger has lifted.
bool RecordingGenerator::PointerFree(std::uint64_t frame) const {
  return frame < lastFrame_ && mouseBusy_ < frame &&
         std::all_of(fingerBusy_.begin(), fingerBusy_.end(), [frame](std::uint64_t busy) { return busy < frame; });
}

Vector2 RecordingGenerator::AimedPoint() {
  if (hints_.points.empty() || random_.Value() < 0.5f) return AnyPoint();
  const Vector2 hint = hints_.points[static_cast<std::size_t>(random_.Range(0, static_cast<int>(hints_.points.size())))];
  return OnScreen(hint + Vector2(random_.Range(-kAimPixels, kAimPixels), random_.Range(-kAimPixels, kAimPixels)));
}

Vector2 RecordingGenerator::AnyPoint() {
  return OnScreen({random_.Range(0.0f, static_cast<float>(screen_.width)),
                   random_.Range(0.0f, static_cast<float>(screen_.height))});
}

// On the screen, to a quarter pixel.
Vector2 RecordingGenerator::OnScreen(Vector2 point) const {
  // Rounding comes before clamping, so the result stays within 0 to size, both included: 10.3
  // becomes 41.2, then 41, then 10.25, and -3 becomes 0. Quarters are exact in a float.
  const auto snap = [](float value, int size) {
    return std::clamp(std::round(value * 4.0f) / 4.0f, 0.0f, static_cast<float>(size));
  };
  return {snap(point.x, screen_.width), snap(point.y, screen_.height)};
}

Vector2 RecordingGenerator::Direction(float length) {
  const float radians = random_.Range(0.0f, 6.2831853f);
  return {std::cos(radians) * length, std::sin(radians) * length};
}

std::uint64_t RecordingGenerator::Clamp(std::uint64_t frame) const { return std::min(frame, lastFrame_); }

// The event helpers leave the frame unset; it is stamped here, so it matches the map key. Events
// of one frame keep the order in which they were added.
void RecordingGenerator::Add(std::uint64_t frame, InputEvent event) {
  event.frame = frame;
  frames_[frame].push_back(event);
}

}  // namespace fuzz
