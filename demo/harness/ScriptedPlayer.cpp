#include "demo/harness/ScriptedPlayer.h"

#include "engine/render/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/ArtilleryHitComponent.h"
#include "ui/UIManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace demo {

namespace {

using GameFramework::GameManager;
using GameFramework::InputFramework::SwipeDirection;
using engine::TouchPhase;

// Frames the player looks at a screen before acting on it.
constexpr int kGlance = 20;
constexpr int kLook = 30;
constexpr int kWhile = 60;

// Where the finger goes down for a drag or a swipe, clear of every button.
constexpr engine::Vector2 kDragStart{540.0f, 600.0f};
constexpr engine::Vector2 kSwipeStart{540.0f, 900.0f};
// The swerve's sideways legs, in pixels; a third of the screen's width is a full swerve.
constexpr float kSwervePixelsPerFrame = 20.0f;
constexpr int kSwerveHold = 18;     // frames the finger rests between legs
constexpr int kAroundHold = 45;     // frames it holds the player out beside the third level's pit
constexpr float kPixelsPerMetre = 120.0f;  // a third of the screen's width is a full swerve
// Past the first level's checkpoint, where the player runs again after the wall.
constexpr float kCheckpointZ = 14.0f;
// Where the swerve round the third level's pit begins.
constexpr float kPitApproachZ = 10.0f;
constexpr float kSwipePixels = 200.0f;
constexpr engine::Vector3 kBodyMiddle{0.0f, 1.0f, 0.0f};

std::string Point(const engine::Vector2& point) {
  char text[48];
  std::snprintf(text, sizeof text, "(%ld, %ld)", std::lround(point.x), std::lround(point.y));
  return text;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world, engine::ScriptedInput& input, LineSink say)
    : world_(world), input_(input), say_(std::move(say)) {
  WriteScript();
}

void ScriptedPlayer::WriteScript() {
  const auto menuUp = [this](int buildIndex) { return [this, buildIndex] { return MenuUp(buildIndex); }; };
  const auto shown = [this](GameCanvas kind) { return [this, kind] { return Shown(kind); }; };
  const auto tap = [this](GameCanvas kind, const char* button) { return [this, kind, button] { Tap(kind, button); }; };
  const auto swipe = [this](SwipeDirection direction) { return [this, direction] { Swipe(direction); }; };
  const auto meanwhile = [] { return true; };

  // Level 1: a swerve round the barrier and into the wall, a respawn at the checkpoint, back to the
  // middle of the road, through its gates and pickups to the finish, with the kills counted up.
  Then(menuUp(0), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance + kGlance, [this] { Swerve("left, right and back: a swerve", {-240.0f, 480.0f, -240.0f}, kSwerveHold); });
  Then([this] { return DragOver() && PlayerPast(kCheckpointZ); }, kGlance, [this] { Recentre(); });
  Then([this] { return KillsCountedUp(); }, kLook, [this] { ReadKillsAndGoOn(); });

  // Level 2: a win on the reward-multiplier board, then the treasure chests.
  Then(menuUp(1), kLook, tap(GameCanvas::Menu, "StartButton"));
  // Out to the left, on, back to the middle of the track, and on onto the board.
  Then(shown(GameCanvas::HUD), kGlance + kWhile + kGlance, swipe(SwipeDirection::Left));
  Then(meanwhile, kLook, swipe(SwipeDirection::Right));
  Then(meanwhile, kLook, swipe(SwipeDirection::Right));
  Then(meanwhile, kLook, swipe(SwipeDirection::Left));
  Then(shown(GameCanvas::Treasure), kLook, tap(GameCanvas::Treasure, "Chest1"));
  Then(meanwhile, kGlance, tap(GameCanvas::Treasure, "Chest2"));
  Then(meanwhile, kGlance, tap(GameCanvas::Treasure, "Chest3"));
  const auto loadNextShown = [this] { return ButtonShown(GameCanvas::Treasure, "LoadNext"); };
  Then(loadNextShown, kGlance, tap(GameCanvas::Treasure, "LoadNext"));
  Then(shown(GameCanvas::LevelComplete), kLook, tap(GameCanvas::LevelComplete, "NextLevel"));

  // Level 3: lost to the rocketeer's missiles, retried, paused and resumed, won on the board, and on
  // past the last level. Both runs swerve round the pit; only the second calls the artillery.
  const auto pitAhead = [this] { return PlayerPast(kPitApproachZ); };
  const auto aroundThePit = [this] { Swerve("right round the pit and back", {240.0f, -240.0f}, kAroundHold); };
  Then(menuUp(2), kLook, tap(GameCanvas::Menu, "StartButton"));
  // The first run leaves the rocketeer be, and its missiles wear the player down.
  Then(pitAhead, 1, aroundThePit);
  Then(shown(GameCanvas::GameOver), kLook, tap(GameCanvas::GameOver, "Retry"));
  Then(menuUp(2), kLook, tap(GameCanvas::Menu, "StartButton"));
  Then(shown(GameCanvas::HUD), kGlance, tap(GameCanvas::Debug, "Pause"));
  Then(shown(GameCanvas::Pause), kLook, tap(GameCanvas::Pause, "Resume"));
  // The rocketeer first, before its missiles pile up, then the sentries.
  Then(meanwhile, kGlance, [this] { TapInLevel("Rocketeer"); });
  Then(meanwhile, kGlance, [this] { TapInLevel("Sentry A"); });
  Then(pitAhead, 1, aroundThePit);
  Then([this] { return DragOver(); }, kGlance, [this] { TapInLevel("Sentry B"); });
  Then(shown(GameCanvas::LevelComplete), kLook, tap(GameCanvas::LevelComplete, "NextLevel"));

  Then(menuUp(0), kLook, [this] { Say("is back at the first level's menu: the road is done"); });
}

void ScriptedPlayer::AfterFrame() { script_.AfterFrame(); }

engine::SceneObject* ScriptedPlayer::Canvas(GameCanvas kind) const {
  const GameFramework::LevelManager* level = GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  return ui ? ui->CanvasOf(kind) : nullptr;
}

bool ScriptedPlayer::Shown(GameCanvas kind) const {
  const engine::SceneObject* canvas = Canvas(kind);
  return canvas && canvas->ActiveSelf();
}

bool ScriptedPlayer::MenuUp(int buildIndex) const {
  const GameFramework::LevelManager* level = GameManager::Level();
  return level && level->level == buildIndex && Shown(GameCanvas::Menu) && GameManager::isPaused;
}

engine::SceneObject* ScriptedPlayer::Element(GameCanvas kind, std::string_view name) const {
  const engine::SceneObject* canvas = Canvas(kind);
  const engine::Transform* found = canvas ? canvas->GetTransform().Find(name) : nullptr;
  return found ? &found->Owner() : nullptr;
}

bool ScriptedPlayer::ButtonShown(GameCanvas kind, std::string_view button) const {
  const engine::SceneObject* object = Element(kind, button);
  return object && object->ActiveInHierarchy();
}

std::string ScriptedPlayer::Read(GameCanvas kind, std::string_view label) const {
  const engine::SceneObject* object = Element(kind, label);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

bool ScriptedPlayer::PlayerPast(float z) const {
  const engine::SceneObject* player = world_.FindWithTag("Player");
  return player && player->GetTransform().Position().z >= z;
}

bool ScriptedPlayer::KillsCountedUp() const {
  return Shown(GameCanvas::LevelComplete) &&
         Read(GameCanvas::LevelComplete, "Kills") == std::to_string(ArtilleryHitComponent::DestroyedEnemies);
}

void ScriptedPlayer::Tap(GameCanvas kind, std::string_view button) {
  const engine::SceneObject* target = Element(kind, button);
  const engine::RectTransform* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    Say("finds no " + std::string(button) + " to tap");
    return;
  }
  const engine::Vector2 point = rect->ScreenRect().Center();
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.PointerDown(frame, point);
  input_.PointerUp(frame + 1, point);
  Say("taps " + std::string(button) + " at " + Point(point));
}

void ScriptedPlayer::ReadKillsAndGoOn() {
  Say("reads " + Read(GameCanvas::LevelComplete, "Kills") + " kills and " + Read(GameCanvas::LevelComplete, "Score") +
      " points on the level-complete screen");
  Tap(GameCanvas::LevelComplete, "NextLevel");
}

void ScriptedPlayer::Swerve(const std::string& what, std::vector<float> legs, int hold) {
  std::uint64_t frame = engine::Time::FrameCount() + 1;
  engine::Vector2 at = kDragStart;
  input_.Touch(frame, 0, TouchPhase::Began, at);
  for (float leg : legs) {
    const int steps = static_cast<int>(std::abs(leg) / kSwervePixelsPerFrame);
    for (int step = 0; step < steps; ++step) {
      at.x += std::copysign(kSwervePixelsPerFrame, leg);
      input_.Touch(++frame, 0, TouchPhase::Moved, at);
    }
    frame += hold;
  }
  input_.Touch(++frame, 0, TouchPhase::Ended, at);
  dragEnds_ = frame;
  Say("drags from " + Point(kDragStart) + " " + what);
}

bool ScriptedPlayer::DragOver() const { return engine::Time::FrameCount() > dragEnds_; }

void ScriptedPlayer::Recentre() {
  const engine::SceneObject* player = world_.FindWithTag("Player");
  if (!player) return;
  // Whole steps of the drag, so that the move is the same on every replay.
  const float pixels = -player->GetTransform().Position().x * kPixelsPerMetre;
  const float leg = std::round(pixels / kSwervePixelsPerFrame) * kSwervePixelsPerFrame;
  Swerve("back to the middle of the road", {leg}, 0);
}

void ScriptedPlayer::Swipe(SwipeDirection direction) {
  const bool left = direction == SwipeDirection::Left;
  const engine::Vector2 end = kSwipeStart + engine::Vector2(left ? -kSwipePixels : kSwipePixels, 0.0f);
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.Touch(frame, 0, TouchPhase::Began, kSwipeStart);
  input_.Touch(frame + 1, 0, TouchPhase::Moved, end);
  input_.Touch(frame + 2, 0, TouchPhase::Ended, end);
  Say(std::string("swipes ") + (left ? "left" : "right") + " from " + Point(kSwipeStart));
}

void ScriptedPlayer::TapInLevel(std::string_view name) {
  const engine::SceneObject* object = world_.Find(name);
  const engine::Camera* camera = engine::Camera::Main();
  if (!object || !camera) {
    Say("finds no " + std::string(name) + " to tap in the level");
    return;
  }
  // At the middle of its body, which stands on the object's origin.
  const engine::Vector3 screen = camera->WorldToScreenPoint(object->GetTransform().Position() + kBodyMiddle);
  const engine::Vector2 point{std::round(screen.x), std::round(screen.y)};
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.PointerDown(frame, point);
  input_.PointerUp(frame + 1, point);
  Say("taps " + std::string(name) + " in the level at " + Point(point));
}

}  // namespace demo
