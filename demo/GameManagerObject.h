#pragma once
// The persistent game-manager object of build scene 0: GameManager,
// LevelManager (looping back to the first level after the last) and
// BonusSection with its bonus list, the reward-multiplier board template and
// the board's placement, which all survive scene loads with it.

namespace builder {
class SceneBuilder;
}

namespace demo {

// The board lies at the end of the track, where the player's run stops.
inline constexpr float kTrackEnd = 30.0f;

void BuildGameManagerObject(builder::SceneBuilder& scene);

}  // namespace demo
