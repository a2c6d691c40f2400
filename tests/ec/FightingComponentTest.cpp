/*
 * These tests drive a fighter's start, stop and death paths inside a real World and check what
 * others can observe: the current opponent, the movement pause, two animator booleans and the
 * number of delegate calls. The fixture spawns three fighters and steps the world once, so
 * movement is already running when a test body begins. Most results are read straight after the
 * call, without another step, so the component has to update its siblings synchronously. Deaths
 * come in two ways: through the fighter's own LifeComponent, or by calling the exposed reaction by
 * hand.
 */
#include "ec/AnimationComponent.h"
#include "ec/Entity.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "engine/presentation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace GameFramework::EC;
using namespace engine;

namespace {

// Exposes the reaction that a game routes other entities' deaths to.
class TestFighter : public FightingComponent {
 public:
  using FightingComponent::OnSomeEntityDied;
};

// Handles to one spawned object. The raw pointers belong to the world and dangle once the object
// is destroyed. The delegate handlers capture this struct by reference, so it must keep its
// address for as long as they can be called.
struct Fighter {
  SceneObject* object = nullptr;
  TestFighter* fighting = nullptr;
  LifeComponent* life = nullptr;
  MovementComponent* movement = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<DirectionalForwardMovementMode> mode;
  int starts = 0;
  int stops = 0;
};

class FightingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by all tests in the process, so entries from an earlier one are dropped
    // first.
    Debug::Clear();
    Spawn(soldier, "Soldier", {0, 0, 0}, true);
    // The two opponents lie on different axes from the soldier at the origin: the enemy along +x
    // and the other along +z. Facing the enemy therefore gives a direction that can be checked
    // exactly.
    Spawn(enemy, "Enemy", {5, 0, 0}, true);
    Spawn(other, "Other", {0, 0, 9}, true);
    world.Step(0.1f);
  }

  // Builds a fighter inside an activation batch, so its components are all present and configured
  // before any of their hooks run. Without movement, `movement` and `mode` stay null, and Paused
  // must not be called for that fighter.
  void Spawn(Fighter& fighter, const std::string& name, const Vector3& position, bool withMovement) {
    world.BeginActivationBatch();
    fighter.object = &world.CreateObject(name);
    fighter.object->GetTransform().SetPosition(position);
    fighter.object->AddComponent<Entity>();
    fighter.animator = &fighter.object->AddComponent<Animator>();
    fighter.life = &fighter.object->AddComponent<LifeComponent>();
    fighter.object->AddComponent<AnimationComponent>();
    if (withMovement) {
      fighter.movement = &fighter.object->AddComponent<MovementComponent>();
      fighter.mode = std::make_shared<DirectionalForwardMovementMode>();
      fighter.movement->SetMovementMode(fighter.mode);
      fighter.movement->startMode = StartMode::StartOnPlay;
      fighter.movement->updateAnimationDynamic = false;
    }
    fighter.fighting = &fighter.object->AddComponent<TestFighter>();
    world.EndActivationBatch();
    // Subscribed once the batch has ended, so the counters cover what the tests trigger and not
    // anything raised during activation.
    fighter.fighting->onStartFightingDelegate.Subscribe([&fighter] { ++fighter.starts; });
    fighter.fighting->onStopFightingDelegate.Subscribe([&fighter] { ++fighter.stops; });
  }

  Entity* EntityOf(const Fighter& fighter) { return fighter.object->GetComponent<Entity>(); }

  // Both halves matter: movement that was never started or has ended is not a pause. A paused
  // fighter still has a movement in progress that may not advance.
  bool Paused(const Fighter& fighter) const { return fighter.mode->IsMovementInProgress() && !fighter.mode->CanMove(); }

  World world;
  Fighter soldier, enemy, other;
};

TEST_F(FightingTest, StartingFacesTheOpponentAndStandsStill) {
  soldier.fighting->StartFighting(EntityOf(enemy));
  EXPECT_TRUE(soldier.fighting->IsFighting());
  EXPECT_EQ(soldier.fighting->FightingEntity(), EntityOf(enemy));
  // From (0, 0, 0) to (5, 0, 0) the unit direction is (1, 0, 0), which is Vec3::Right. The turn is
  // immediate, as no step has run yet.
  EXPECT_NEAR(Vec3::Distance(soldier.object->GetTransform().Forward(), Vec3::Right), 0.0f, 1e-4f);
  EXPECT_TRUE(Paused(soldier));
  EXPECT_TRUE(soldier.animator->GetBool("Fighting"));
  EXPECT_FALSE(soldier.animator->GetBool("Moving"));
  EXPECT_EQ(soldier.starts, 1);

  const Vector3 standing = soldier.object->GetTransform().Position();
  world.Run(5, 0.1f);
  // An exact comparison after 0.5 s of simulation, so even a tiny drift would fail.
  EXPECT_EQ(soldier.object->GetTransform().Position(), standing);

  soldier.fighting->StartFighting(EntityOf(other));
  EXPECT_EQ(soldier.fighting->FightingEntity(), EntityOf(other)) << "a second start switches the opponent";
  EXPECT_EQ(soldier.starts, 2);
}

// One way to stop a fight. An empty `stateAfter` is not the same as Idling: it leaves the
// animator's booleans as the fight had set them.
struct StopCase {
  const char* name;
  std::optional<AnimState> stateAfter;
  bool shouldMove;
  bool fightingBoolAfter;
  bool movingBoolAfter;
};

class FightingStopTest : public FightingTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FightingStopTest, StopsWithTheChosenStateAndMovement) {
  const StopCase c = GetParam();
  soldier.fighting->StartFighting(EntityOf(enemy));
  soldier.fighting->StopFighting(c.stateAfter, c.shouldMove);
  EXPECT_FALSE(soldier.fighting->IsFighting());
  EXPECT_EQ(soldier.fighting->FightingEntity(), nullptr);
  // The pause depends on `shouldMove` alone, whichever animation state was asked for.
  EXPECT_EQ(Paused(soldier), !c.shouldMove);
  EXPECT_EQ(soldier.animator->GetBool("Fighting"), c.fightingBoolAfter);
  EXPECT_EQ(soldier.animator->GetBool("Moving"), c.movingBoolAfter);
  EXPECT_EQ(soldier.stops, 1);
}

// The second row shows that animation and movement are independent: the soldier may move again
// although both booleans are false. In the third row Fighting stays true after the fight is over.
// The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Stops, FightingStopTest,
                         ::testing::Values(StopCase{"MoveOn", AnimState::Moving, true, false, true},
                                           StopCase{"IdleAfterResuming", AnimState::Idling, true, false, false},
                                           StopCase{"NoStateStaysFighting", std::nullopt, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightingTest, RefusesADestroyedOpponentAndAMissingSibling) {
  world.DestroyImmediate(*enemy.object);
  // The enemy's object is gone, so EntityOf can no longer be used on it and the start receives
  // null.
  soldier.fighting->StartFighting(nullptr);
  EXPECT_FALSE(soldier.fighting->IsFighting());

  Fighter still;
  // This fighter has no MovementComponent, and that alone makes both start and stop refuse, even
  // with a living opponent.
  Spawn(still, "Still", {1, 0, 1}, false);
  world.Step(0.1f);
  still.fighting->StartFighting(EntityOf(other));
  still.fighting->StopFighting(AnimState::Idling, true);
  EXPECT_FALSE(still.fighting->IsFighting());
  // Counters only go up, so a sum of 0 proves that each of the three is 0.
  EXPECT_EQ(still.starts + still.stops + soldier.starts, 0);
}

TEST_F(FightingTest, OwnDeathEndsTheFightAndTheDeadStayPut) {
  soldier.fighting->StartFighting(EntityOf(enemy));
  // The death is handled within this call, so the fight is over when it returns. It counts as one
  // ordinary stop, but movement stays paused.
  soldier.life->TakeDamage(1000.0f);
  EXPECT_FALSE(soldier.fighting->IsFighting());
  EXPECT_EQ(soldier.fighting->FightingEntity(), nullptr);
  EXPECT_EQ(soldier.stops, 1);
  EXPECT_TRUE(Paused(soldier));

  soldier.fighting->StartFighting(EntityOf(enemy));
  // Asks for movement to resume, yet the stop is refused and raises no second event.
  soldier.fighting->StopFighting(AnimState::Idling, true);
  EXPECT_EQ(soldier.starts, 1) << "the dead neither start nor stop a fight";
  EXPECT_EQ(soldier.stops, 1);
}

TEST_F(FightingTest, OpponentsDeathEndsTheFightOnlyThroughItsReaction) {
  soldier.fighting->StartFighting(EntityOf(enemy));
  enemy.life->TakeDamage(1000.0f);
  EXPECT_TRUE(soldier.fighting->IsFighting()) << "nothing routes other entities' deaths";

  // A death that is not the current opponent's is ignored. The reaction compares the dead entity
  // with the one being fought, so routing each death in the world to it does not end unrelated
  // fights.
  soldier.fighting->OnSomeEntityDied(EntityOf(other));
  EXPECT_TRUE(soldier.fighting->IsFighting());
  soldier.fighting->OnSomeEntityDied(EntityOf(enemy));
  EXPECT_FALSE(soldier.fighting->IsFighting());
  // Unlike the fighter's own death, the opponent's death lets movement go on.
  EXPECT_FALSE(Paused(soldier));
  EXPECT_FALSE(soldier.animator->GetBool("Fighting"));
}

}  // namespace
