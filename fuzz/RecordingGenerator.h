#pragma once
// Writes random but valid input recordings from a seed: taps, drags, swipes,
// two-finger touches, mouse clicks and key presses at random frames. Valid as
// a device would send them: every touch begins, moves or rests, and ends or is
// cancelled, one finger id at a time; the mouse and the fingers take turns on
// the primary pointer; every key goes down before it comes up; positions lie
// on the screen. The same seed always gives the same recording.

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/input/InputRecording.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace fuzz {

class RecordingGenerator {
 public:
  // Where a player would aim: the points a known recording pressed (the
  // screens' buttons) and the keys it used, if any. Half the taps and
  // most key presses go there, so that random play gets past the menus.
  struct Hints {
    std::vector<engine::Vector2> points;
    std::vector<engine::KeyCode> keys;
    static Hints From(const engine::InputRecording& recording);
  };

  static constexpr int kFingers = 5;

  RecordingGenerator(std::uint32_t seed, Hints hints, engine::InputRecording::ScreenSize screen = {1080, 1920});

  // A recording whose events lie within frames 1..frames.
  engine::InputRecording Generate(int frames);

 private:
  enum class Gesture { Tap, Drag, Swipe, TwoFingers, Click, Key, Count };

  void Make(Gesture gesture, std::uint64_t frame);
  void Tap(std::uint64_t frame);
  void Drag(std::uint64_t frame, float speed, int minFrames, int maxFrames);
  void TwoFingers(std::uint64_t frame);
  void Click(std::uint64_t frame);
  void Key(std::uint64_t frame);
  // One finger from `frame` on, moving by `step` a frame for `frames` frames, then lifted.
  void Stroke(int finger, std::uint64_t frame, engine::Vector2 from, engine::Vector2 step, int frames);

  int FreeFinger(std::uint64_t frame) const;
  bool PointerFree(std::uint64_t frame) const;
  engine::Vector2 AimedPoint();
  engine::Vector2 AnyPoint();
  engine::Vector2 OnScreen(engine::Vector2 point) const;
  engine::Vector2 Direction(float length);
  // The frame an event lands on: no later than the last frame.
  std::uint64_t Clamp(std::uint64_t frame) const;
  void Add(std::uint64_t frame, engine::InputEvent event);

  engine::RandomSource random_;
  Hints hints_;
  engine::InputRecording::ScreenSize screen_;
  std::uint64_t lastFrame_ = 0;
  std::map<std::uint64_t, std::vector<engine::InputEvent>> frames_;
  // The last frame each finger, the mouse and each key is in use (0: never).
  std::array<std::uint64_t, kFingers> fingerBusy_{};
  std::uint64_t mouseBusy_ = 0;
  std::array<std::uint64_t, engine::kKeyCount> keyBusy_{};
};

}  // namespace fuzz
