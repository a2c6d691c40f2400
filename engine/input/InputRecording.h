#pragma once
// A recorded input session as text, so that a session played on the desktop
// (or scripted once) can be replayed headless through ScriptedInput.
//
// Format (version 1). One line per frame that has input; '#' starts a comment
// line; blank lines are ignored. Tokens are separated by spaces or tabs.
//
//   screen <width> <height>          optional, before the first frame line
//   <frame> <event> <event> ...      frame numbers rise strictly from 1 to at most 2147483647
//
// Events of a frame apply in the order written. Positions are pixels, origin
// bottom-left, y up, written as decimal numbers ("512", "300.25", "-1e-3").
//
//   down <x> <y>                     primary pointer pressed
//   up <x> <y>                       primary pointer released
//   move <x> <y>                     primary pointer moved
//   touch <finger> <phase> <x> <y>   finger id 0 or more; phase: began, moved,
//                                    stationary, ended or canceled
//   key <name>                       key went down (a KeyCode name: LeftArrow, A, Space, ...)
//   keyup <name>                     key released
//
// Example: a finger drags 40 pixels to the right, then the left arrow key.
//
//   screen 1080 1920
//   1 touch 0 began 500 300
//   2 touch 0 moved 540 300
//   3 touch 0 ended 540 300
//   5 key LeftArrow
//   6 keyup LeftArrow
//
// A touch that drives the primary pointer also presses, moves and releases it
// on replay, so a recording holds pointer events only where the pointer did
// something the touches do not explain (a mouse).

#include "engine/input/InputEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptedInput;
class InputState;

class InputRecording {
 public:
  struct Error {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, where the offending token starts
    std::string message;
    // "line 3, column 14: <message>"
    std::string ToString() const;
  };

  struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
  };

  // Every event, in frame order and, within a frame, in the order applied.
  std::vector<InputEvent> events;
  std::optional<ScreenSize> screen;

  // Reads a whole recording. On the first malformed line: false, `error`
  // names its line and column, and `out` is left as it was.
  static bool Parse(std::string_view text, InputRecording& out, Error& error);
  // As Parse; a file that cannot be read is reported as line 0, with the reason.
  static bool Load(const std::string& path, InputRecording& out, Error& error);

  std::string ToText() const;
  bool Save(const std::string& path) const;

  // Queues every event on `input` and sets the recorded screen size on `state`.
  void ReplayInto(ScriptedInput& input, InputState& state) const;

  // The name of a key in recordings ("LeftArrow"); empty for None and Count.
  static std::string_view KeyName(KeyCode key);
};

}  // namespace engine
