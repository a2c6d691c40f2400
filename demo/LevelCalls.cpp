/*
 * Binds the names in demo::calls to captureless lambdas, turned into plain function pointers by
 * the unary plus, which work out or fix the arguments at the moment the event fires.
 */
#include "demo/LevelCalls.h"

#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "engine/core/MethodRegistry.h"
#include "flow/GameManager.h"
#include "flow/PlayerController.h"

namespace demo {

namespace {
using GameFramework::EC::FightingComponent;
using GameFramework::EC::LifeComponent;

// The damage is read when the call runs: a life at 40 of 100 takes 40.
AF_REGISTER_METHOD(
    LifeComponent, calls::kKill, +[](LifeComponent& life) { life.TakeDamage(life.Health()); });
AF_REGISTER_METHOD(
    FightingComponent, calls::kStopFightingToIdle,
    +[](FightingComponent& fighter) { fighter.StopFighting(GameFramework::EC::AnimState::Idling, true); });
AF_REGISTER_METHOD(
    GameFramework::PlayerController, calls::kLoseLevel,
    +[](GameFramework::PlayerController&) { GameFramework::GameManager::EndGame(false); });
}  // namespace

}  // namespace demo
