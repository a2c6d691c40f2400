/*
 * Replays generated input recordings through a small model of a device and checks that they could
 * have come from one. Generate hands a seeded generator hints taken from the road recording, and
 * DeviceRules walks the resulting events in order, keeping which fingers, keys and mouse button
 * are down, until one breaks a rule. The tests build on that pair: the same seed must repeat its
 * text, ten seeds must give valid recordings that also parse back from text, and presses must
 * gather on the hinted points and keys.
 */
#include "demo/harness/HeadlessDemo.h"
#include "engine/input/InputRecording.h"
#include "engine/input/KeyCode.h"
#include "fuzz/RecordingGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace {

using engine::InputEvent;
using engine::InputEventKind;
using engine::InputRecording;
using engine::TouchPhase;
using fuzz::RecordingGenerator;

// Both the length asked of the generator and the last frame DeviceRules accepts, so valid events
// lie on frames 1 to 2000.
constexpr int kFrames = 2000;

// A failed load is reported through EXPECT and the function carries on, because gtest's ASSERT
// macros return without a value and can't be used in a function that returns one.
RecordingGenerator::Hints RoadHints() {
  InputRecording road;
  InputRecording::Error error;
  EXPECT_TRUE(InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), road, error)) << error.ToString();
  return RecordingGenerator::Hints::From(road);
}

InputRecording Generate(std::uint32_t seed) { return RecordingGenerator(seed, RoadHints()).Generate(kFrames); }

// Replays a recording's events the way a device sends them and reports the
// first one that no device would send.
class DeviceRules {
 public:
  // Returns an empty string for a valid recording, else the first broken rule with its frame. The
  // finger, key and mouse state is not reset between calls, so each recording needs a new object.
  // The recording must have a screen, which the caller asserts first.
  std::string Check(const InputRecording& recording) {
    std::uint64_t lastFrame = 0;
    for (const InputEvent& event : recording.events) {
      // Frames may repeat but not go back: after an event on frame 40, another on 40 passes and
      // one on 39 fails. The maximum with 1 rejects frame 0 while lastFrame is still 0.
      if (event.frame < std::max<std::uint64_t>(lastFrame, 1) || event.frame > kFrames) return Where(event, "frame out of order or range");
      lastFrame = event.frame;
      // Key events are exempt, since only pointer and touch events are judged by their position.
      if (event.kind != InputEventKind::KeyDown && event.kind != InputEventKind::KeyUp && !OnScreen(event, *recording.screen)) {
        return Where(event, "off the screen");
      }
      if (const std::string broken = Apply(event); !broken.empty()) return Where(event, broken);
      // Counted after Apply so that a finger this event put down is included; once true, it stays
      // true for the whole recording.
      twoFingers_ = twoFingers_ || std::count(fingers_.begin(), fingers_.end(), true) >= 2;
    }
    // A recording has to release everything it pressed, or a replay would end with input stuck
    // down.
    if (std::count(fingers_.begin(), fingers_.end(), true) != 0 || mouse_) return "a finger or the mouse is still down at the end";
    if (std::count(keys_.begin(), keys_.end(), true) != 0) return "a key is still held at the end";
    return {};
  }
  bool SawTwoFingers() const { return twoFingers_; }

 private:
  static bool OnScreen(const InputEvent& event, const InputRecording::ScreenSize& screen) {
    // The far edges count as on screen: with a width of 1080, x = 1080 passes.
    return event.position.x >= 0 && event.position.y >= 0 && event.position.x <= static_cast<float>(screen.width) &&
           event.position.y <= static_cast<float>(screen.height);
  }
  static std::string Where(const InputEvent& event, const std::string& what) {
    return "frame " + std::to_string(event.frame) + ": " + what;
  }

  // Checks the event against the current state first and changes the state only if it fits. The
  // mouse and the fingers exclude each other, so a press of either fails while the other is down.
  std::string Apply(const InputEvent& event) {
    const bool anyFinger = std::find(fingers_.begin(), fingers_.end(), true) != fingers_.end();
    switch (event.kind) {
      case InputEventKind::PointerDown:
        if (mouse_ || anyFinger) return "the mouse went down while the pointer was in use";
        mouse_ = true;
        return {};
      case InputEventKind::PointerMove: return mouse_ ? "" : "the mouse moved while up";
      case InputEventKind::PointerUp:
        if (!mouse_) return "the mouse came up while up";
        mouse_ = false;
        return {};
      case InputEventKind::Touch: return ApplyTouch(event);
      case InputEventKind::KeyDown:
      case InputEventKind::KeyUp: {
        bool& held = keys_[static_cast<std::size_t>(event.key)];
        // One comparison covers both mistakes: a KeyDown with held true and a KeyUp with held
        // false both make the two sides equal. Passing events therefore always change the key,
        // which is why the next line can simply flip it.
        if (event.key == engine::KeyCode::None || held == (event.kind == InputEventKind::KeyDown)) return "a key went down twice or up while up";
        held = !held;
        return {};
      }
    }
    return "an unknown event";
  }

  std::string ApplyTouch(const InputEvent& event) {
    // Must come before the array access below, which has no bounds check of its own.
    if (event.fingerId < 0 || event.fingerId >= RecordingGenerator::kFingers) return "a finger id out of range";
    bool& down = fingers_[static_cast<std::size_t>(event.fingerId)];
    if (event.phase == TouchPhase::Began) {
      if (down || mouse_) return "a finger began while down, or while the mouse was down";
      down = true;
      return {};
    }
    // Phases other than Began need a finger that is already down; of those, only Ended and
    // Canceled lift it.
    if (!down) return "a finger moved or lifted while up";
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) down = false;
    return {};
  }

  std::array<bool, RecordingGenerator::kFingers> fingers_{};
  std::array<bool, engine::kKeyCount> keys_{};
  bool mouse_ = false;
  bool twoFingers_ = false;
};

TEST(RecordingGenerator, ASeedAlwaysGivesTheSameRecording) {
  const std::string first = Generate(7).ToText();
  EXPECT_EQ(Generate(7).ToText(), first);
  EXPECT_NE(Generate(8).ToText(), first);
}

TEST(RecordingGenerator, RecordingsAreValidAsADeviceSendsThem) {
  // Kinds and phases are gathered over the ten seeds, so a single recording need not contain them
  // all.
  std::set<InputEventKind> kinds;
  std::set<TouchPhase> phases;
  bool twoFingers = false;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    const InputRecording recording = Generate(seed);
    ASSERT_TRUE(recording.screen.has_value());
    DeviceRules rules;
    EXPECT_EQ(rules.Check(recording), "") << "seed " << seed;
    twoFingers = twoFingers || rules.SawTwoFingers();
    ASSERT_FALSE(recording.events.empty());
    // The last event must fall after frame 1900, which catches a generator that stops producing
    // input early.
    EXPECT_GT(recording.events.back().frame, kFrames - 100u) << "seed " << seed << " uses the whole length";
    InputRecording parsed;
    InputRecording::Error error;
    ASSERT_TRUE(InputRecording::Parse(recording.ToText(), parsed, error)) << "seed " << seed << ": " << error.ToString();
    EXPECT_EQ(parsed.events.size(), recording.events.size());
    for (const InputEvent& event : recording.events) {
      kinds.insert(event.kind);
      if (event.kind == InputEventKind::Touch) phases.insert(event.phase);
    }
  }
  EXPECT_EQ(kinds.size(), 6u) << "every kind of event";
  EXPECT_EQ(phases.size(), 5u) << "every touch phase";
  EXPECT_TRUE(twoFingers) << "two fingers down at once";
}

TEST(RecordingGenerator, SomePressesLandOnTheHintedPoints) {
  RecordingGenerator::Hints hints = RoadHints();
  ASSERT_FALSE(hints.points.empty());
  // The road presses no keys, every level event coming from play; a hinted key still draws presses.
  EXPECT_TRUE(hints.keys.empty());
  hints.keys = {engine::KeyCode::Alpha1};
  int aimed = 0;
  int hintedKeys = 0;
  for (const InputEvent& event : RecordingGenerator(3, hints).Generate(kFrames).events) {
    const bool press = event.kind == InputEventKind::PointerDown ||
                       (event.kind == InputEventKind::Touch && event.phase == TouchPhase::Began);
    // The tolerance is a square, not a circle: a press 8 units off on both axes still counts as
    // aimed.
    if (press && std::any_of(hints.points.begin(), hints.points.end(), [&event](const engine::Vector2& point) {
          return std::abs(point.x - event.position.x) <= 8.0f && std::abs(point.y - event.position.y) <= 8.0f;
        })) {
      ++aimed;
    }
    if (event.kind == InputEventKind::KeyDown &&
        std::find(hints.keys.begin(), hints.keys.end(), event.key) != hints.keys.end()) {
      ++hintedKeys;
    }
  }
  EXPECT_GE(aimed, 5);
  EXPECT_GE(hintedKeys, 5);
}

}  // namespace
