/*
 * Plays the demo from a fixed list of moves, feeding taps and key presses into the world's input
 * as a person would. WriteScript fills the list once, and AfterFrame works through it in order,
 * making a move when its condition has held for enough frames in a row. The conditions read the
 * game through its canvases and global state, while Tap and Press queue input for coming frames
 * and report it through Say. A condition that does not come true holds up the rest of the script.
 */
#include "demo/ScriptedPlayer.h"

#include "demo/Cue.h"
#include "engine/InputRecording.h"
#include "engine/InputSystem.h"
#include "engine/RectTransform.h"
#include "engine/ScriptedInput.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/ArtilleryHitComponent.h"
#include "ui/UIManager.h"

#include <cmath>
#include <cstdio>

namespace demo {

namespace {

using GameFramework::GameManager;

// Frames the player looks at a screen before acting on it.
constexpr int kGlance = 20;
constexpr int kLook = 30;
constexpr int kWhile = 60;

// Rounds to whole pixels for the log only: (400.6, 79.2) reads as (401, 79). The tap itself uses
// the exact point.
std::string Point(const engine::Vector2& point) {
  char text[48];
  std::snprintf(text, sizeof text, "(%ld, %ld)", std::lround(point.x), std::lround(point.y));
  return text;
}

}  // namespace

// Installs the scripted source as the world's input and keeps a reference to it. The script's
// lambdas capture `this`, so the object must stay at one address while they are in use.
ScriptedPlayer::ScriptedPlayer(engine::World& world, LineSink say)
    : world_(world), input_(world.Input().SetSource<engine::ScriptedInput>()), say_(std::move(say)) {
  WriteScript();
}

void ScriptedPlayer::Then(std::function<bool()> when, int frames, std::function<void()> make) {
  script_.push_back({std::move(when), frames, std::move(make)});
}

void ScriptedPlayer::WriteScript() {
  // These helpers return closures that hold their own copies of the arguments, so they outlive
  // this function. Button and cue names are kept as bare pointers, which is why they must be
  // string literals.
  const auto menuUp = [this](int buildIndex) { return [this, buildIndex] { return MenuUp(buildIndex); }; };
  const auto shown = [this](GameCanvas kind) { return [this, kind] { return Shown(kind); }; };
  const auto tap = [this](GameCanvas kind, const char* button) { return [this, kind, button] { Tap(kind, button); }; };
  const auto press = [this](const char* cue) { return [this, cue] { Press(cue); }; };
  // Holds at once, so such a move simply comes its number of frames after the one before.
  const auto meanwhile = [] { return true; };

  // Level 1: a win after a delay, with the kills counted up.
  Then(menuUp(0), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance, press("Coin drop"));
  Then(meanwhile, kGlance, press("Gunner fires"));
  Then(meanwhile, kLook, press("Artillery strike"));
  // Waits for the final count, not just the screen, so that the number read out is the finished
  // one.
  Then([this] { return KillsCountedUp(); }, kLook, [this] { ReadKillsAndGoOn(); });

  // Level 2: a win on the reward-multiplier board, then the treasure chests.
  Then(menuUp(1), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance, press("Skirmish"));
  Then(meanwhile, kWhile, press("Field medic"));
  Then(shown(GameCanvas::Treasure), kLook, tap(GameCanvas::Treasure, "Chest1"));
  Then(meanwhile, kGlance, tap(GameCanvas::Treasure, "Chest2"));
  Then(meanwhile, kGlance, tap(GameCanvas::Treasure, "Chest3"));
  // The canvas is already up while the chests are opened, so this waits for the button itself.
  const auto loadNextShown = [this] { return ButtonShown(GameCanvas::Treasure, "LoadNext"); };
  Then(loadNextShown, kGlance, tap(GameCanvas::Treasure, "LoadNext"));
  Then(shown(GameCanvas::LevelComplete), kLook, tap(GameCanvas::LevelComplete, "NextLevel"));

  // Level 3: lost, retried, paused and resumed, won on the board, and on past the last level.
  Then(menuUp(2), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance, press("Ambush"));
  Then(shown(GameCanvas::GameOver), kLook, tap(GameCanvas::GameOver, "Retry"));
  // Retry leads back to this level's menu, so the level has to be started a second time.
  Then(menuUp(2), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance, tap(GameCanvas::Debug, "Pause"));
  Then(shown(GameCanvas::Pause), kLook, tap(GameCanvas::Pause, "Resume"));
  Then(meanwhile, kGlance, press("Return fire"));
  Then(shown(GameCanvas::LevelComplete), kLook, tap(GameCanvas::LevelComplete, "NextLevel"));

  Then(menuUp(0), kLook, [this] { Say("is back at the first level's menu: the road is done"); });
}

void ScriptedPlayer::AfterFrame() {
  if (Done()) return;
  Move& move = script_[next_];
  // One frame in which the condition fails sets the count back to zero. A move with 20 frames is
  // made on the 20th frame in a row that the condition holds.
  heldFrames_ = move.when() ? heldFrames_ + 1 : 0;
  if (heldFrames_ < move.frames) return;
  heldFrames_ = 0;
  // Advanced before the move is made, so a move that finds no target is reported and passed over,
  // not repeated.
  ++next_;
  move.make();
}

// Gives null while there is no level, no UI manager or no such canvas, so callers can ask at any
// moment, including between levels.
engine::SceneObject* ScriptedPlayer::Canvas(GameCanvas kind) const {
  const GameFramework::LevelManager* level = GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  return ui ? ui->CanvasOf(kind) : nullptr;
}

bool ScriptedPlayer::Shown(GameCanvas kind) const {
  const engine::SceneObject* canvas = Canvas(kind);
  return canvas && canvas->ActiveSelf();
}

// Also asks for the pause and the level's index, so that the menu of another level does not set
// off the move.
bool ScriptedPlayer::MenuUp(int buildIndex) const {
  const GameFramework::LevelManager* level = GameManager::Level();
  return level && level->level == buildIndex && Shown(GameCanvas::Menu) && GameManager::isPaused;
}

engine::SceneObject* ScriptedPlayer::Element(GameCanvas kind, std::string_view name) const {
  const engine::SceneObject* canvas = Canvas(kind);
  const engine::Transform* found = canvas ? canvas->GetTransform().Find(name) : nullptr;
  return found ? &found->Owner() : nullptr;
}

// Checks the whole chain of parents, unlike Shown, which looks only at the canvas's own flag.
bool ScriptedPlayer::ButtonShown(GameCanvas kind, std::string_view button) const {
  const engine::SceneObject* object = Element(kind, button);
  return object && object->ActiveInHierarchy();
}

// A missing label gives an empty string, the same as a label with no text.
std::string ScriptedPlayer::Read(GameCanvas kind, std::string_view label) const {
  const engine::SceneObject* object = Element(kind, label);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

// Compares text with text: with 7 enemies destroyed, a label still at "3" fails and "7" passes. An
// empty label cannot match, since a number always has at least one digit.
bool ScriptedPlayer::KillsCountedUp() const {
  return Shown(GameCanvas::LevelComplete) &&
         Read(GameCanvas::LevelComplete, "Kills") == std::to_string(ArtilleryHitComponent::DestroyedEnemies);
}

// Looks the place up at the moment of tapping, so the script holds no coordinates and follows
// layout changes.
void ScriptedPlayer::Tap(GameCanvas kind, std::string_view button) {
  const engine::SceneObject* target = Element(kind, button);
  const engine::RectTransform* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    Say("finds no " + std::string(button) + " to tap");
    return;
  }
  const engine::Vector2 point = rect->ScreenRect().Center();
  // Input is queued for frames still to come: in frame 100 the pointer goes down at 101 and up at
  // 102, so the game sees the two on separate frames.
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.PointerDown(frame, point);
  input_.PointerUp(frame + 1, point);
  Say("taps " + std::string(button) + " at " + Point(point));
}

void ScriptedPlayer::ReadKillsAndGoOn() {
  // The labels are read before the tap, which asks for the next level and with it the end of this
  // screen.
  Say("reads " + Read(GameCanvas::LevelComplete, "Kills") + " kills and " + Read(GameCanvas::LevelComplete, "Score") +
      " points on the level-complete screen");
  Tap(GameCanvas::LevelComplete, "NextLevel");
}

// The key comes from the Cue on the object of that name, so rebinding a cue needs no change in the
// script.
void ScriptedPlayer::Press(std::string_view cue) {
  const engine::SceneObject* object = world_.Find(cue);
  const Cue* target = object ? object->GetComponent<Cue>() : nullptr;
  if (!target) {
    Say("finds no cue " + std::string(cue));
    return;
  }
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.KeyDown(frame, target->key);
  input_.KeyUp(frame + 1, target->key);
  Say("presses " + std::string(engine::InputRecording::KeyName(target->key)) + ": " + std::string(cue));
}

}  // namespace demo
