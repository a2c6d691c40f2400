#pragma once
// A small scene that shows the engine at work: frames, a routine and trigger
// contacts. It is the demo until the demo game takes its place.

namespace engine {
class World;
}

namespace demo {

void BuildSampleScene(engine::World& world);

}  // namespace demo
