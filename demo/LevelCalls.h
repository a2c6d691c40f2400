#pragma once
// The event-list calls the demo's levels make, by the names their files hold
// (registered in LevelCalls.cpp). Framework methods that take more than one
// argument, or arguments a file cannot name, are wrapped there.

namespace demo::calls {

inline constexpr const char* kKill = "Kill";  // LifeComponent: damage of all its health
inline constexpr const char* kStopFightingToIdle = "StopFightingToIdle";  // FightingComponent
inline constexpr const char* kLoseLevel = "LoseLevel";  // PlayerController: the game ends lost
inline constexpr const char* kDestroyColliders = "DestroyColliders";  // ArtilleryHitComponent

}  // namespace demo::calls
