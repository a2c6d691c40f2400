#include "demo/LevelCalls.h"

#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "engine/core/MethodRegistry.h"
#include "flow/GameManager.h"
#include "flow/PlayerController.h"
#include "game/ArtilleryHitComponent.h"
#include "ui/DebugCanvas.h"
#include "ui/GameOverCanvas.h"
#include "ui/LevelCompleteCanvas.h"
#include "ui/MenuCanvas.h"
#include "ui/PauseCanvas.h"
#include "ui/TreasureCanvas.h"

namespace demo {

namespace {
using GameFramework::EC::FightingComponent;
using GameFramework::EC::LifeComponent;
using namespace GameFramework::UI;

AF_REGISTER_METHOD(LifeComponent, calls::kKill, +[](LifeComponent& life) { life.TakeDamage(life.Health()); });
AF_REGISTER_METHOD(FightingComponent, calls::kStopFightingToIdle,
                   +[](FightingComponent& fighter) { fighter.StopFighting(GameFramework::EC::AnimState::Idling, true); });
AF_REGISTER_METHOD(GameFramework::PlayerController, calls::kLoseLevel,
                   +[](GameFramework::PlayerController&) { GameFramework::GameManager::EndGame(false); });
AF_REGISTER_METHOD(ArtilleryHitComponent, calls::kDestroyColliders, &ArtilleryHitComponent::DestroyColliders);

// The screens' buttons.
AF_REGISTER_METHOD(MenuCanvas, "OnSettingsButtonPressed", &MenuCanvas::OnSettingsButtonPressed);
AF_REGISTER_METHOD(MenuCanvas, "OnHapticsButtonPressed", &MenuCanvas::OnHapticsButtonPressed);
AF_REGISTER_METHOD(MenuCanvas, "OnSoundButtonPressed", &MenuCanvas::OnSoundButtonPressed);
AF_REGISTER_METHOD(LevelCompleteCanvas, "OnNextLevelButtonPressed", &LevelCompleteCanvas::OnNextLevelButtonPressed);
AF_REGISTER_METHOD(GameOverCanvas, "OnRetryButtonPressed", &GameOverCanvas::OnRetryButtonPressed);
AF_REGISTER_METHOD(GameOverCanvas, "OnReviveWithAddButtonPressed", &GameOverCanvas::OnReviveWithAddButtonPressed);
AF_REGISTER_METHOD(TreasureCanvas, "OnTreasureSelected", &TreasureCanvas::OnTreasureSelected);
AF_REGISTER_METHOD(TreasureCanvas, "OnLoadNextButtonPressed", &TreasureCanvas::OnLoadNextButtonPressed);
AF_REGISTER_METHOD(PauseCanvas, "OnUnpauseButtonPressed", &PauseCanvas::OnUnpauseButtonPressed);
AF_REGISTER_METHOD(PauseCanvas, "OnRetryButtonPressed", &PauseCanvas::OnRetryButtonPressed);
AF_REGISTER_METHOD(DebugCanvas, "OnPauseButtonPressed", &DebugCanvas::OnPauseButtonPressed);
}  // namespace

}  // namespace demo
