#pragma once
// The screens every level has: the scene's event system and the UI manager
// (tagged "UIManager", carrying the UI animator) with its eight canvases as
// children, each with its screen component and its buttons wired to it. The
// HUD shows the player's health bar and a slider of its progress along the
// road.

namespace builder {
class SceneBuilder;
}
namespace GameFramework::UI {
class HUDCanvas;
class LevelProgressSlider;
}  // namespace GameFramework::UI

namespace demo {

// The HUD's parts the level connects to its player; valid during the recipe only.
struct HudParts {
  GameFramework::UI::HUDCanvas* hud = nullptr;
  GameFramework::UI::LevelProgressSlider* progress = nullptr;
};

HudParts BuildLevelScreens(builder::SceneBuilder& scene);

}  // namespace demo
