/*
 * Drives an AnimationComponent by states, by named requests and by the damage of a LifeComponent,
 * and compares what reaches the animator with an exact, ordered list of changes. Spawn must run
 * first in a test, because it builds the soldier and fills the fixture's pointers, which are null
 * until then. The history recorded by the animator is the main evidence: a request that was
 * filtered out leaves no record, and one that passed leaves its records in call order. The
 * footstep test looks at the play log of an audio source instead.
 */
#include "ec/AnimationComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace GameFramework::EC;
using engine::AnimatorChange;
using engine::AnimatorRecord;
using engine::Debug;
using engine::SceneObject;
using engine::World;

namespace {

using History = std::vector<AnimatorRecord>;

// A bool travels as a float, 1 for true and 0 for false, so that bools and triggers share one
// record type.
AnimatorRecord Bool(const char* name, bool value) { return {AnimatorChange::Bool, name, value ? 1.0f : 0.0f}; }
AnimatorRecord Trigger(const char* name) { return {AnimatorChange::Trigger, name, 1.0f}; }

// A soldier: entity, animator, life of 100 and the animation component, initialised.
class AnimationTest : public ::testing::Test {
 protected:
  // Leaving out the states keeps possibleStates unset, which allows every state, whereas an empty
  // list allows none. Without an animator the fixture's pointer stays null, so such a test must
  // not read the history.
  SceneObject& Spawn(std::optional<std::vector<AnimState>> states = std::nullopt, bool withAnimator = true) {
    // The batch holds activation back until all components are attached and possibleStates is set,
    // so nothing starts on a half-built soldier.
    world.BeginActivationBatch();
    SceneObject& object = world.CreateObject("Soldier");
    object.AddComponent<Entity>();
    if (withAnimator) {
      animator = &object.AddComponent<engine::Animator>();
      // Recording starts before the first step, so a change made during initialisation would show
      // up in the history too.
      animator->KeepHistory(true);
    }
    life = &object.AddComponent<LifeComponent>(100.0f);
    animation = &object.AddComponent<AnimationComponent>();
    animation->possibleStates = std::move(states);
    world.EndActivationBatch();
    // Initialisation happens in the first step. Before it the component does not yet listen to the
    // life.
    world.Step(0.02f);
    return object;
  }

  World world;
  engine::Animator* animator = nullptr;
  LifeComponent* life = nullptr;
  AnimationComponent* animation = nullptr;
};

// Entering a lasting state writes all three bools, not just the one that changes. The order is
// part of the expectation: Moving and Fighting set their own bool first and then clear the others,
// while Sitting clears the others before setting its own. Four lasting states and one trigger make
// 4 * 3 + 1 = 13 records.
TEST_F(AnimationTest, LastingStatesStayExclusiveAndActionsLeaveThemAlone) {
  Spawn();
  animation->Transition(AnimState::Moving);
  animation->Transition(AnimState::Fighting);
  animation->Transition(AnimState::DoAttack);
  animation->Transition(AnimState::Sitting);
  animation->Transition(AnimState::Idling);
  // A value that matches no handled state adds no record, so the list ends with the three of
  // Idling.
  animation->Transition(static_cast<AnimState>(42));
  const History expected = {
      Bool("Moving", true),   Bool("Fighting", false), Bool("Sitting", false),  // Moving
      Bool("Fighting", true), Bool("Moving", false),   Bool("Sitting", false),  // Fighting
      Trigger("DoAttack"),                                                      // the bools stay
      Bool("Moving", false),  Bool("Fighting", false), Bool("Sitting", true),   // Sitting
      Bool("Moving", false),  Bool("Fighting", false), Bool("Sitting", false),  // Idling
  };
  EXPECT_EQ(animator->History(), expected);
  // The trigger is still set, since the later transitions touch the bools alone.
  EXPECT_TRUE(animator->GetTrigger("DoAttack"));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the suite.
struct ValidityCase {
  const char* name;
  std::optional<std::vector<AnimState>> states;
  AnimState transition;
  History expected;
};

class AnimationValidityTest : public AnimationTest, public ::testing::WithParamInterface<ValidityCase> {};

// The list is checked for every parameter written, not once for the requested state. With only
// Fighting listed, a move to Moving drops "Moving = true" and "Sitting = false" but still writes
// "Fighting = false", which leaves one record instead of three.
TEST_P(AnimationValidityTest, EachStepIsGatedOnItsOwnState) {
  const ValidityCase& c = GetParam();
  Spawn(c.states);
  animation->Transition(c.transition);
  EXPECT_EQ(animator->History(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, AnimationValidityTest,
    ::testing::Values(
        ValidityCase{"OnlyFightingStillClearsFighting",
                     std::vector{AnimState::Fighting},
                     AnimState::Moving,
                     {Bool("Fighting", false)}},
        ValidityCase{"EmptyListAllowsNothing", std::vector<AnimState>{}, AnimState::DoAttack, {}},
        ValidityCase{"NoListAllowsEverything", std::nullopt, AnimState::DoVictory, {Trigger("DoVictory")}},
        ValidityCase{"UnlistedTriggerIsDropped", std::vector{AnimState::Moving}, AnimState::DoDefeat, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// From a life of 100, the hit of 10 fires TakeDamage and the hit of 0 adds nothing. The hit of 500
// is more than what is left, so DoDefeat comes without a second TakeDamage.
TEST_F(AnimationTest, DamageAndDeathOfTheEntityPlayTheirActions) {
  Spawn();
  life->TakeDamage(10.0f);
  life->TakeDamage(0.0f);
  EXPECT_EQ(animator->History(), History{Trigger("TakeDamage")}) << "a hit of 0 fires nothing";
  animator->ClearHistory();
  life->TakeDamage(500.0f);
  EXPECT_EQ(animator->History(), History{Trigger("DoDefeat")}) << "a lethal hit only defeats";
}

TEST_F(AnimationTest, DestroyedComponentStopsListeningToTheLife) {
  SceneObject& soldier = Spawn();
  // The count is compared before and after, because the damage delegate may have other listeners.
  // The death delegate has to end up with none.
  const std::size_t handlers = life->onTakeDamageDelegate.HandlerCount();
  world.DestroyImmediate(*animation);
  EXPECT_EQ(life->onTakeDamageDelegate.HandlerCount(), handlers - 1);
  EXPECT_FALSE(life->onDieDelegate.HasHandlers());
  life->TakeDamage(10.0f);
  EXPECT_TRUE(animator->History().empty());
  EXPECT_TRUE(soldier.IsLive());
}

// The copy takes over the list of states: Moving writes one record because Fighting and Sitting
// are not listed. The original's history stays empty, so the copy does not hold on to the first
// animator.
TEST_F(AnimationTest, ACopiedSoldierDrivesItsOwnAnimator) {
  SceneObject& soldier = Spawn(std::vector{AnimState::Moving, AnimState::DoAttack});
  SceneObject& copy = world.Instantiate(soldier);
  world.Step(0.02f);
  copy.GetComponent<AnimationComponent>()->Transition(AnimState::Moving);
  copy.GetComponent<AnimationComponent>()->Transition(AnimState::DoAttack);
  EXPECT_TRUE(animator->History().empty());
  EXPECT_EQ(copy.GetComponent<engine::Animator>()->History(), (History{Bool("Moving", true), Trigger("DoAttack")}));
}

TEST_F(AnimationTest, NamedParametersAndSpeedReachTheAnimatorUnchecked) {
  Spawn(std::vector<AnimState>{});
  animation->TransitionTrigger("Wave");
  animation->TransitionVariable("Crouched", true);
  animation->ModifySpeed(0.5f);
  animation->ModifySpeed(0.5f);
  EXPECT_EQ(animator->Speed(), 0.5f) << "the speed is absolute";
  animation->ResetSpeed();
  EXPECT_EQ(animator->Speed(), 1.0f);
  EXPECT_TRUE(animator->GetTrigger("Wave"));
  EXPECT_TRUE(animator->GetBool("Crouched"));
}

// The missing animator is reported at initialisation and the later calls must simply return.
// Damage still counts, so the hits of 10 and 500 kill a soldier with a life of 100.
TEST_F(AnimationTest, WithoutAnAnimatorItLogsOnceAndEveryRequestDoesNothing) {
  Spawn(std::nullopt, false);
  EXPECT_EQ(Debug::Count("Null animator given to AnimationComponent! In OnInit()"), 1);
  animation->Transition(AnimState::Moving);
  animation->TransitionTrigger("Wave");
  animation->ModifySpeed(2.0f);
  life->TakeDamage(10.0f);
  life->TakeDamage(500.0f);
  EXPECT_FALSE(life->IsAlive());
}

TEST_F(AnimationTest, FootstepIsAOneShotOfOneOfTheClips) {
  SceneObject& soldier = Spawn();
  auto& source = soldier.AddComponent<engine::AudioSource>();
  // This clip stands for whatever the source was set to play. Footsteps must leave it in place,
  // which the last check confirms.
  source.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Breath", 3.0f});
  animation->PlayFootstepSound();
  EXPECT_TRUE(source.PlayLog().empty()) << "no clips configured";

  animation->footstepSounds = {std::make_shared<engine::AudioClip>(engine::AudioClip{"StepA", 0.2f}),
                               std::make_shared<engine::AudioClip>(engine::AudioClip{"StepB", 0.2f})};
  // The clip is picked at random. With two equally likely clips, 20 plays would all hit the same
  // one about twice in a million runs.
  for (int i = 0; i < 20; ++i) animation->PlayFootstepSound();
  ASSERT_EQ(source.PlayLog().size(), 20u);
  bool sawA = false;
  bool sawB = false;
  for (const engine::AudioPlayRecord& record : source.PlayLog()) {
    EXPECT_EQ(record.kind, engine::AudioPlayKind::OneShot);
    sawA |= record.clip == "StepA";
    sawB |= record.clip == "StepB";
  }
  EXPECT_TRUE(sawA && sawB) << "both clips are candidates";
  EXPECT_EQ(source.clip->name, "Breath");
}

}  // namespace
