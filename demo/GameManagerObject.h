#pragma once
// The persistent game-manager object of build scene 0: GameManager,
// LevelManager (looping back to the first level after the last of the
// levels) and BonusSection with its bonus list, the reward-multiplier board
// and the board's placement, which all survive scene loads with it. The board is a
// template of the run, made once, since every load of build scene 0 builds
// the object again (the copy that finds a manager in place removes itself).

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace builder {
class SceneBuilder;
}

namespace demo {

// The build's first scenes are the levels, which the road loops over; the
// preview scene comes after them.
inline constexpr int kLevelCount = 3;
// The board lies at the end of the track, where the player's run stops.
inline constexpr float kTrackEnd = 30.0f;
// The first level, which has no board, runs a longer road to its finish line.
inline constexpr float kLevel1Finish = 45.0f;
inline constexpr float kLevel1TrackEnd = 47.0f;

// The board template: three reward tiles across the track.
engine::Ref<engine::SceneObject> BuildRewardBoardTemplate(builder::SceneBuilder& scene);
void BuildGameManagerObject(builder::SceneBuilder& scene, const engine::Ref<engine::SceneObject>& rewardBoard);

}  // namespace demo
