#pragma once
// The road's zones and level pieces, each reacting to the player running
// into it: points of interest (the start gate switching the controls, a
// checkpoint, the finish line, and zones whose event list the level wires to
// what happens there), accelerator pads, and hazards (a wall, spikes, a stun
// bar, a pit, a burning wreck).

#include "engine/core/EventList.h"
#include "engine/core/Math.h"

namespace builder {
class SceneBuilder;
}
namespace GameFramework::InputFramework {
class InputHandler;
}

namespace demo {

// A zone across the road whose event list runs when the player enters it.
engine::EventList<>& BuildEventZone(builder::SceneBuilder& scene, const char* name, float z);
// Switches `controls` to its input info `info` when the player runs through.
void BuildStartGate(builder::SceneBuilder& scene, float z, GameFramework::InputFramework::InputHandler& controls,
                    int info);
// Once passed, a lost level puts the player back here.
void BuildCheckpoint(builder::SceneBuilder& scene, float z);
// The line across the road where the level is won; the progress slider ends it, the zone marks it.
void BuildFinishLine(builder::SceneBuilder& scene, float z);

void BuildSpeedPad(builder::SceneBuilder& scene, float z);
void BuildSizePad(builder::SceneBuilder& scene, float z);

// A solid wall, `width` wide, centred `x` across: running into it loses the level.
void BuildWall(builder::SceneBuilder& scene, const char* name, float z, float x, float width);
void BuildSpikes(builder::SceneBuilder& scene, float z);
void BuildStunBar(builder::SceneBuilder& scene, float z);
// A hole `width` wide, centred `x` across: falling in loses the level.
void BuildPit(builder::SceneBuilder& scene, float z, float x, float width);
// A burning wreck beside the road at `position`, whose fire drains
// `perSecond` health from the player while it runs through the fire's reach,
// a zone across the road from `reachFrom` up to the wreck.
void BuildBurningWreck(builder::SceneBuilder& scene, const engine::Vector3& position, float reachFrom, float perSecond);

}  // namespace demo
