#pragma once
// The player's touch controls, each an input handler on an object of its own
// whose detector feeds one input info aimed at the player: a drag swerves the
// player sideways (a finger's sideways travel moves it along x, within the
// track's width), or a swipe left or right turns it by a quarter turn.

namespace builder {
class SceneBuilder;
}
namespace engine {
class SceneObject;
}
namespace GameFramework::InputFramework {
class InputHandler;
}

namespace demo {

// A full swerve, a third of the screen's width, moves the player this far.
inline constexpr float kFullSwerveMetres = 3.0f;
inline constexpr float kSwerveLimitMetres = 3.0f;

void BuildDragSwerve(builder::SceneBuilder& scene, engine::SceneObject& player);
void BuildSwipeTurns(builder::SceneBuilder& scene, engine::SceneObject& player);
// Both on one handler: the turns (input info 0) until something switches to
// the swerve (kSwerveInfo).
inline constexpr int kSwerveInfo = 1;
GameFramework::InputFramework::InputHandler& BuildTurnsThenSwerve(builder::SceneBuilder& scene,
                                                                  engine::SceneObject& player);

}  // namespace demo
