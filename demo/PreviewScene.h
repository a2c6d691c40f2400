#pragma once
// The preview scene, a build scene after the levels: a stage with a
// scrolling conveyor belt and a panel of numbered buttons, one per particle
// effect above the belt. A button hides the panel and plays its effect; the
// panel comes back once the effect has stopped. An info button shows what
// the panel is, and a back button returns from there. No level manager takes
// it for a level: it is reached by its build index only.

namespace engine {
class World;
}

namespace demo {

inline constexpr const char* kPreviewSceneName = "Preview";

void BuildPreview(engine::World& world);

}  // namespace demo
