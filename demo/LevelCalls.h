#pragma once
// The event-list calls of the demo's levels that the framework's classes do
// not register themselves: calls with arguments a file cannot name, wrapped
// under these names in LevelCalls.cpp.

namespace demo::calls {

inline constexpr const char* kKill = "Kill";                              // LifeComponent: damage of all its health
inline constexpr const char* kStopFightingToIdle = "StopFightingToIdle";  // FightingComponent
inline constexpr const char* kLoseLevel = "LoseLevel";                    // PlayerController: the game ends lost

}  // namespace demo::calls
