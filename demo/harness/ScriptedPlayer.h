#pragma once
// Plays the demo's road like a player would, through the engine's scripted
// input only: pointer presses on the screens' buttons (at the centre of each
// button's screen rectangle), a finger's drags and swipes that steer the
// player, and taps on the soldiers in the level (where the main camera shows
// them). After every frame it looks at the screens and at where the player
// is and, when its next move is due, queues that move's input from the next
// frame on. Its session, recorded, is the demo's road recording; every level
// event follows from the levels' own zones, hazards and hits.
//
// The road: Level 1 (start; a swerve left round the barrier on the road's
// middle and right into the wall, which loses the run to the checkpoint; a
// drag back to the middle of the road; the gates, pads and hazards; the finish
// line; the kill count-up; next), Level 2 (start, four quarter turns, the run
// onto the board, three chests, continue, next), Level 3 (start, a swerve
// round the pit, the rocketeer's missiles, game over, retry, start, pause,
// resume, taps on the rocketeer and the first sentry, the swerve round the
// pit, a tap on the second sentry, the board, next), and back at the first
// level's menu it is done.

#include "demo/harness/MoveScript.h"
#include "engine/core/Math.h"
#include "input/SwipeDirection.h"
#include "ui/GameCanvas.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ScriptedInput;
class SceneObject;
class World;
}  // namespace engine

namespace demo {

class ScriptedPlayer {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // Plays through `input`, the world's input source or the one it wraps; `say` hears every move.
  ScriptedPlayer(engine::World& world, engine::ScriptedInput& input, LineSink say);
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Looks at the screens after a frame and makes the next move once it is due.
  void AfterFrame();
  bool Done() const { return script_.Done(); }

 private:
  using GameCanvas = GameFramework::UI::GameCanvas;

  void WriteScript();
  void Then(std::function<bool()> when, int frames, std::function<void()> make) {
    script_.Then(std::move(when), frames, std::move(make));
  }

  // What the player looks at.
  bool MenuUp(int buildIndex) const;
  bool Shown(GameCanvas kind) const;
  bool ButtonShown(GameCanvas kind, std::string_view button) const;
  bool KillsCountedUp() const;
  bool PlayerPast(float z) const;
  engine::SceneObject* Canvas(GameCanvas kind) const;
  // A direct child of the canvas of `kind`: a button or a label.
  engine::SceneObject* Element(GameCanvas kind, std::string_view name) const;
  std::string Read(GameCanvas kind, std::string_view label) const;

  // What the player does.
  void Tap(GameCanvas kind, std::string_view button);
  // A drag of sideways `legs` (pixels), resting `hold` frames after each.
  void Swerve(const std::string& what, std::vector<float> legs, int hold);
  void Recentre();
  bool DragOver() const;
  void Swipe(GameFramework::InputFramework::SwipeDirection direction);
  void TapInLevel(std::string_view name);
  void ReadKillsAndGoOn();
  void Say(const std::string& text) const { say_(text); }

  engine::World& world_;
  engine::ScriptedInput& input_;
  LineSink say_;
  MoveScript script_;
  std::uint64_t dragEnds_ = 0;  // the frame of the last drag's lift
};

}  // namespace demo
