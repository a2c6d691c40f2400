/*
 * Checks that effector properties change the player on contact and take the change back when their
 * countdown ends. ZoneWith builds a zone holding one configured property, Touch brings the player
 * into contact with it, and StepSeconds runs time past the countdown before the value is read
 * again. Overlapping zones test that one effect's end respects another still running, and
 * parameterised suites cover the arithmetic and its limits. The paint and transformer fixtures add
 * renderers and children, so that partly active hierarchies can be checked too.
 */
#include "EffectorFixture.h"

#include "effectors/ColorChanger.h"
#include "effectors/HealthModifier.h"
#include "effectors/InvincibilityAffector.h"
#include "effectors/SizeModifier.h"
#include "effectors/SpeedModifier.h"
#include "effectors/Stunner.h"
#include "effectors/Transformer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace effectorstest {
namespace {

using namespace GameFramework::Effectors;
using engine::Color;
using engine::Vector3;

class ModifierTest : public EffectorFixture {
 protected:
  // Builds a zone with a property of type P and returns that property. A countdown of 0 leaves the
  // effect permanent. The configure callback runs last, so it can override the countdown fields
  // set here.
  template <class P>
  P& ZoneWith(const std::function<void(P&)>& configure, float countdown = 0.0f) {
    // Filled by the callback, which has to run before MakeZone returns, since the pointer is
    // dereferenced right after.
    P* property = nullptr;
    zone = &MakeZone([&](engine::SceneObject& object, Effector&) {
      property = &object.AddComponent<P>();
      property->hasEffectCountdown = countdown > 0.0f;
      if (countdown > 0.0f) property->effectCountdown = countdown;
      configure(*property);
    });
    return *property;
  }

  // The zone made last. Another ZoneWith call overwrites it, so a test with two zones keeps a
  // reference to the first.
  Effector* zone = nullptr;
};

// Both contacts add 3 to a base speed of 5, and each has its own 2 s countdown. The speed is 8 at
// the start and 11 after the second contact at 1 s. It drops to 8 when the first ends at 2 s, and
// to 5 when the second ends at 3 s.
TEST_F(ModifierTest, OverlappingAdditiveSpeedUnwinds) {
  ZoneWith<SpeedModifier>([](SpeedModifier& s) { s.addingFactor = 3.0f; }, 2.0f);
  engine::SceneObject& player = MakePlayer();
  std::vector<float> speeds;
  Touch(*zone, player);
  speeds.push_back(ModeOf(player).movementSpeed);
  StepSeconds(1.0f);
  Touch(*zone, player);
  speeds.push_back(ModeOf(player).movementSpeed);
  StepSeconds(1.0f);
  speeds.push_back(ModeOf(player).movementSpeed);
  StepSeconds(1.0f);
  speeds.push_back(ModeOf(player).movementSpeed);
  EXPECT_EQ(speeds, (std::vector<float>{8.0f, 11.0f, 8.0f, 5.0f}));
}

// One row for the speed and size suites. The same factor goes into both the adding and the
// multiplying field, and isAdder decides which one counts.
struct RelativeCase {
  const char* name;
  bool isAdder;
  EffectorType type;
  float factor;
  float during;  // speed modifier, or scale on each axis
  float after;
};

class SpeedCaseTest : public ModifierTest, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(SpeedCaseTest, AppliedAtOnceAndUndoneAfterTheCountdown) {
  const RelativeCase c = GetParam();
  ZoneWith<SpeedModifier>(
      [&](SpeedModifier& s) {
        s.isAdder = c.isAdder;
        s.effectorType = c.type;
        s.addingFactor = c.factor;
        s.multiplyingFactor = c.factor;
      },
      1.0f);
  engine::SceneObject& player = MakePlayer();
  // Adders change movementSpeed, which starts at 5, while multipliers change the separate speed
  // modifier, which starts at 1. The expected values of a row therefore depend on its isAdder.
  const auto value = [&] {
    return c.isAdder ? ModeOf(player).movementSpeed : ModeOf(player).MovementSpeedModifier();
  };
  Touch(*zone, player);
  EXPECT_FLOAT_EQ(value(), c.during);
  // The extra 0.1 s puts the reading clearly after the 1 s countdown, whatever the frame
  // boundaries.
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(value(), c.after);
}

// A negative effect inverts the operation: a multiplier of 2 gives 1 / 2 = 0.5, and an adder of 2
// gives 5 - 2 = 3. A multiplier of 0 is ignored rather than applied, since a modifier of 0 could
// not be divided back to 1.
INSTANTIATE_TEST_SUITE_P(
    Speed, SpeedCaseTest,
    ::testing::Values(RelativeCase{"PositiveMultiplier", false, EffectorType::PositiveEffect, 1.5f, 1.5f, 1.0f},
                      RelativeCase{"NegativeMultiplier", false, EffectorType::NegativeEffect, 2.0f, 0.5f, 1.0f},
                      RelativeCase{"NegativeAdder", true, EffectorType::NegativeEffect, 2.0f, 3.0f, 5.0f},
                      RelativeCase{"MultiplierOfZeroChangesNothing", false, EffectorType::PositiveEffect, 0.0f, 1.0f,
                                   1.0f},
                      RelativeCase{"AdderOfZeroChangesNothing", true, EffectorType::PositiveEffect, 0.0f, 5.0f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class SizeCaseTest : public ModifierTest, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(SizeCaseTest, AppliedToTheLocalScaleAndUndoneAfterTheCountdown) {
  const RelativeCase c = GetParam();
  ZoneWith<SizeModifier>(
      [&](SizeModifier& s) {
        s.isAdder = c.isAdder;
        s.effectorType = c.type;
        s.addingFactor = c.factor;
        s.multiplyingFactor = c.factor;
      },
      1.0f);
  engine::SceneObject& player = MakePlayer();
  Touch(*zone, player);
  // The player starts at scale 1 and the effect acts equally on the three axes, so one number
  // describes the whole vector. A negative adder of 0.5 gives 1 - 0.5 = 0.5.
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(c.during));
  StepSeconds(1.1f);
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Size, SizeCaseTest,
    ::testing::Values(RelativeCase{"NegativeAdder", true, EffectorType::NegativeEffect, 0.5f, 0.5f, 1.0f},
                      RelativeCase{"PositiveMultiplier", false, EffectorType::PositiveEffect, 2.0f, 2.0f, 1.0f},
                      RelativeCase{"MultiplierOfZeroChangesNothing", false, EffectorType::PositiveEffect, 0.0f, 1.0f,
                                   1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifierTest, FactorOfZeroIsWarned) {
  ZoneWith<SpeedModifier>([](SpeedModifier& s) { s.isAdder = false, s.multiplyingFactor = 0.0f; }, 1.0f);
  Touch(*zone, MakePlayer());
  ASSERT_FALSE(engine::Debug::Entries().empty());
  // Reads the newest log entry, so the warning has to be the last thing logged during the contact.
  EXPECT_EQ(engine::Debug::Entries().back().level, engine::LogLevel::Warning);
  EXPECT_NE(engine::Debug::Entries().back().text.find("multiplying factor of 0"), std::string::npos);
}

TEST_F(ModifierTest, OverlappingSizeZonesUnwindInAnyOrder) {
  ZoneWith<SizeModifier>([](SizeModifier& s) { s.isAdder = false, s.multiplyingFactor = 2.0f; }, 1.0f);
  // Kept now because the next ZoneWith call replaces the zone pointer.
  Effector& doubling = *zone;
  ZoneWith<SizeModifier>([](SizeModifier& s) { s.addingFactor = 1.0f; }, 2.0f);
  Effector& growing = *zone;
  engine::SceneObject& player = MakePlayer();
  Touch(growing, player);   // 1 + 1 = 2
  Touch(doubling, player);  // 2 × 2 = 4
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(4.0f));
  StepSeconds(1.1f);  // 4 / 2 = 2
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(2.0f));
  // Shows that the undo works on the current scale. Putting back a remembered size of 1 would
  // discard this outside change, whereas subtracting the 1 that was added keeps it.
  player.GetTransform().SetLocalScale(Vector3(3.0f));  // something else scales it meanwhile
  StepSeconds(1.0f);  // 3 − 1
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(2.0f));
}

// Four effects share one zone and none is given a countdown. After ten seconds the speed is still
// 5 + 3 = 8, the scale 1 + 1 = 2 and the health 100 - 30 = 70, and the player is still stunned.
TEST_F(ModifierTest, WithoutCountdownEveryEffectStays) {
  engine::SceneObject& player = MakePlayer();
  // Movement is started so that the stun has something to stop. Otherwise the CanMove check below
  // could pass without it.
  player.GetComponent<GameFramework::EC::MovementComponent>()->StartMove();
  zone = &MakeZone([](engine::SceneObject& object, Effector&) {
    object.AddComponent<SpeedModifier>().addingFactor = 3.0f;
    object.AddComponent<SizeModifier>().addingFactor = 1.0f;
    auto& health = object.AddComponent<HealthModifier>();
    health.effectorType = EffectorType::NegativeEffect;
    health.modificationAmount = 30.0f;
    object.AddComponent<Stunner>();
  });
  Touch(*zone, player);
  StepSeconds(10.0f);
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 8.0f);
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(2.0f));
  EXPECT_FLOAT_EQ(LifeOf(player).Health(), 70.0f);
  EXPECT_FALSE(ModeOf(player).CanMove());
  EXPECT_EQ(world.Routines().RunningCount(), 0u) << "permanent effects end their routines on the next frame";
}

// One row for the health suite. The during and after values differ from plain addition and
// subtraction where health meets its limits of 0 and 100.
struct HealthCase {
  const char* name;
  EffectorType type;
  float amount;
  float startHealth;  // set by damage before the zone
  float during;
  float after;
  bool aliveAfter;
};

class HealthCaseTest : public ModifierTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthCaseTest, UndoReversesWhatWasApplied) {
  const HealthCase c = GetParam();
  ZoneWith<HealthModifier>(
      [&](HealthModifier& h) {
        h.effectorType = c.type;
        h.modificationAmount = c.amount;
      },
      1.0f);
  engine::SceneObject& player = MakePlayer();
  // Brings the player down to the starting health, for example with 20 damage for a start of 80.
  // Rows starting at 100 skip the call.
  if (c.startHealth < 100.0f) LifeOf(player).TakeDamage(100.0f - c.startHealth);
  Touch(*zone, player);
  EXPECT_FLOAT_EQ(LifeOf(player).Health(), c.during);
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(LifeOf(player).Health(), c.after);
  EXPECT_EQ(LifeOf(player).IsAlive(), c.aliveAfter);
}

// The undo reverses the change that really happened, not the configured amount. A heal of 30 from
// 80 stops at 100 and gains 20, so 20 is taken back and health returns to 80. At full health the
// gain is 0 and nothing is taken. Damage of 150 kills the player, and the later undo leaves health
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Health, HealthCaseTest,
    ::testing::Values(HealthCase{"DamageHealedBack", EffectorType::NegativeEffect, 10.0f, 100.0f, 90.0f, 100.0f, true},
                      HealthCase{"HealAtFullHealthTakesNothingBack", EffectorType::PositiveEffect, 10.0f, 100.0f,
                                 100.0f, 100.0f, true},
                      HealthCase{"CappedHealTakesBackOnlyItsGain", EffectorType::PositiveEffect, 30.0f, 80.0f, 100.0f,
                                 80.0f, true},
                      HealthCase{"LethalZoneDoesNotRevive", EffectorType::NegativeEffect, 150.0f, 100.0f, 0.0f, 0.0f,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifierTest, InvincibilitySetsFixedValuesBothWays) {
  for (const EffectorType type : {EffectorType::PositiveEffect, EffectorType::NegativeEffect}) {
    ZoneWith<InvincibilityAffector>([&](InvincibilityAffector& p) { p.effectorType = type; }, 1.0f);
    engine::SceneObject& player = MakePlayer();
    const bool positive = type == EffectorType::PositiveEffect;
    // Starting with the value the zone is about to set separates two behaviours: restoring the
    // earlier value would leave it unchanged at the end, while the effect is expected to flip it.
    LifeOf(player).SetCanTakeDamage(!positive);  // already what the zone sets
    Touch(*zone, player);
    EXPECT_EQ(LifeOf(player).CanTakeDamage(), !positive);
    StepSeconds(1.1f);
    EXPECT_EQ(LifeOf(player).CanTakeDamage(), positive) << "ends the other way, whatever it was before";
  }
}

TEST_F(ModifierTest, StunPausesAndResumesTheMovement) {
  ZoneWith<Stunner>([](Stunner&) {}, 1.0f);
  engine::SceneObject& player = MakePlayer();
  player.GetComponent<GameFramework::EC::MovementComponent>()->StartMove();
  Touch(*zone, player);
  EXPECT_FALSE(ModeOf(player).CanMove());
  StepSeconds(1.1f);
  EXPECT_TRUE(ModeOf(player).CanMove());
  // The movement still counts as in progress, so the stun paused it and no second StartMove was
  // needed.
  EXPECT_TRUE(ModeOf(player).IsMovementInProgress());
}

// The player with a renderer, an active child with one and an inactive child with one.
class PaintTest : public ModifierTest {
 protected:
  // Builds on the base SetUp, which has to run first because MakePlayer and the world come from
  // it. The hidden child is deactivated before the zone touches the player, so its renderer tests
  // that painting skips inactive objects.
  void SetUp() override {
    ModifierTest::SetUp();
    player = &MakePlayer();
    body = &player->AddComponent<engine::MeshRenderer>();
    hat = &world.CreateObject("Hat", &player->GetTransform()).AddComponent<engine::MeshRenderer>();
    engine::SceneObject& hidden = world.CreateObject("Hidden", &player->GetTransform());
    hidden.SetActive(false);
    cloak = &hidden.AddComponent<engine::MeshRenderer>();
  }
  ColorChanger& PaintZone(const Color& color, float countdown) {
    ColorChanger& paint = ZoneWith<ColorChanger>([&](ColorChanger& c) { c.switchingColor = color; }, countdown);
    // The zone's own renderer starts black while the player's renderers are white. A restore that
    // mixed up the two original colours would therefore show.
    zone->Owner().AddComponent<engine::MeshRenderer>().SetColor(Color::Black());
    return paint;
  }
  // The order is body, hat, cloak; the expected lists in the tests follow it.
  std::vector<Color> Colors() const { return {body->GetColor(), hat->GetColor(), cloak->GetColor()}; }

  engine::SceneObject* player = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* hat = nullptr;
  engine::MeshRenderer* cloak = nullptr;
};

TEST_F(PaintTest, PaintsTargetActiveDescendantsAndZoneThenRestores) {
  PaintZone(Color::Green(), 1.0f);
  auto* zoneLook = zone->Owner().GetComponent<engine::MeshRenderer>();
  Touch(*zone, *player);
  // The third colour belongs to the inactive child and stays white throughout, while the zone's
  // own look changes along with the player.
  EXPECT_EQ(Colors(), (std::vector<Color>{Color::Green(), Color::Green(), Color::White()}));
  EXPECT_EQ(zoneLook->GetColor(), Color::Green());
  StepSeconds(1.1f);
  EXPECT_EQ(Colors(), (std::vector<Color>{Color::White(), Color::White(), Color::White()}));
  EXPECT_EQ(zoneLook->GetColor(), Color::Black());
}

// One row for the overlap suite. The green gate is always touched first and the blue one second,
// so the two countdowns alone decide which ends first.
struct OverlapCase {
  const char* name;
  float firstCountdown;
  float secondCountdown;
  Color afterFirstEnds;  // the body's colour once the earlier-ending gate is done
};

class PaintOverlapTest : public PaintTest, public ::testing::WithParamInterface<OverlapCase> {};

// With countdowns of 2 s and 1 s, blue ends first and uncovers the green that is still running.
// With 1 s and 2 s, green ends underneath and blue has to stay visible. Both finish on white,
// which fails if the second gate takes the first gate's green for the original colour.
TEST_P(PaintOverlapTest, OverlappingGatesEndOnTheOriginalColour) {
  const OverlapCase c = GetParam();
  PaintZone(Color::Green(), c.firstCountdown);
  Effector& first = *zone;
  PaintZone(Color::Blue(), c.secondCountdown);
  Effector& second = *zone;
  Touch(first, *player);
  Touch(second, *player);
  EXPECT_EQ(body->GetColor(), Color::Blue());
  // Stops just after the earlier end, at about 1.05 s, while the other gate has nearly a second
  // left. The second wait covers the remaining difference plus a margin.
  StepSeconds(std::min(c.firstCountdown, c.secondCountdown) + 0.05f);
  EXPECT_EQ(body->GetColor(), c.afterFirstEnds);
  StepSeconds(std::abs(c.firstCountdown - c.secondCountdown) + 0.1f);
  EXPECT_EQ(Colors(), (std::vector<Color>{Color::White(), Color::White(), Color::White()}));
}

INSTANTIATE_TEST_SUITE_P(Paint, PaintOverlapTest,
                         ::testing::Values(OverlapCase{"NewerEndsFirst", 2.0f, 1.0f, Color::Green()},
                                           OverlapCase{"OlderEndsFirst", 1.0f, 2.0f, Color::Blue()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, MaterialSwapRestoresTheOwnMaterial) {
  auto own = std::make_shared<engine::Material>("Skin");
  body->SetSharedMaterial(own);
  auto gold = std::make_shared<engine::Material>("Gold");
  ZoneWith<ColorChanger>(
      [&](ColorChanger& c) {
        c.shouldChangeMaterial = true;
        c.switchingMaterial = gold;
      },
      1.0f);
  Touch(*zone, *player);
  EXPECT_EQ(body->SharedMaterial(), gold);
  StepSeconds(1.1f);
  // Compares pointers, so the renderer must hold the very same material object again and not an
  // equal copy.
  EXPECT_EQ(body->SharedMaterial(), own);
}

TEST_F(PaintTest, MaterialSwapWithoutMaterialChangesNothing) {
  ZoneWith<ColorChanger>([](ColorChanger& c) { c.shouldChangeMaterial = true; }, 1.0f);
  const auto before = body->SharedMaterial();
  Touch(*zone, *player);
  EXPECT_EQ(engine::Debug::Count("No switching material found"), 1);
  EXPECT_EQ(body->SharedMaterial(), before);
  // The effect gives up at once when there is no material, so no routine is left waiting for the 1
  // s countdown.
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// The player with three children, the middle one inactive.
class TransformerTest : public ModifierTest {
 protected:
  // Each child gets its index as its local height (0, 1, 2), and only the middle one is inactive.
  // Children that are rebuilt later can then be checked for order, position and active state.
  void SetUp() override {
    ModifierTest::SetUp();
    player = &MakePlayer();
    for (const char* name : {"Head", "Spare", "Arm"}) {
      engine::SceneObject& child = world.CreateObject(name, &player->GetTransform());
      child.GetTransform().SetLocalPosition({0.0f, static_cast<float>(children.size()), 0.0f});
      children.emplace_back(child);
    }
    children[1]->SetActive(false);
  }
  // Dereferences the stored Refs, so it may be called only while the original children still
  // exist.
  std::vector<bool> ChildrenActive() const {
    std::vector<bool> active;
    for (const auto& child : children) active.push_back(child->ActiveSelf());
    return active;
  }

  engine::SceneObject* player = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> children;
};

TEST_F(TransformerTest, HidesOnlyActiveChildrenAndBringsExactlyThoseBack) {
  engine::SceneObject& model = world.CreateObject("Robot");
  model.SetActive(false);
  ZoneWith<Transformer>(
      [&](Transformer& t) {
        t.changeObject = model;
        t.setOtherChildObjectsInactive = true;
      },
      1.0f);
  Touch(*zone, *player);
  EXPECT_EQ(ChildrenActive(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(model.ActiveSelf());
  StepSeconds(1.1f);
  // The middle child was inactive before the effect and must remain so. Reactivating all the
  // children would give three true values.
  EXPECT_EQ(ChildrenActive(), (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(model.ActiveSelf());
}

TEST_F(TransformerTest, CopyOfTheTemplateStandsWhereItsTransformSaysAndFollowsTheTarget) {
  engine::SceneObject& model = world.CreateTemplate("Robot");
  model.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  ZoneWith<Transformer>(
      [&](Transformer& t) {
        t.changeObject = model;
        t.instantiateChangeObject = true;
      },
      1.0f);
  Touch(*zone, *player);
  engine::Transform* copy = player->GetTransform().Find("Robot");
  ASSERT_NE(copy, nullptr);
  // The copy is destroyed when the countdown ends, which would leave the raw transform pointer
  // dangling. The Ref can still be asked afterwards.
  const engine::Ref<engine::SceneObject> instance(copy->Owner());
  EXPECT_EQ(copy->Position(), Vector3(1.0f, 2.0f, 3.0f));
  player->GetTransform().Translate({0.0f, 0.0f, 5.0f}, false);
  // Moving the player by 5 along z moves the copy from 3 to 8, which shows that it is attached as
  // a child.
  EXPECT_EQ(copy->Position(), Vector3(1.0f, 2.0f, 8.0f));
  StepSeconds(1.1f);
  EXPECT_FALSE(instance.Get());
}

TEST_F(TransformerTest, RemovedChildrenAreMadeAgainAfterTheCountdown) {
  ZoneWith<Transformer>([&](Transformer& t) { t.removeOtherChildObjects = true; }, 1.0f);
  Touch(*zone, *player);
  // Gives the removal one more frame to take effect before the Refs and the child count are read.
  Step();
  for (const auto& child : children) EXPECT_FALSE(child.Get());
  EXPECT_EQ(player->GetTransform().ChildCount(), 0);
  StepSeconds(1.1f);
  ASSERT_EQ(player->GetTransform().ChildCount(), 3);
  // The rebuilt children are new objects and the old Refs stay empty, so they are reached through
  // the parent by index and compared with the original names, order, positions and active states.
  const std::vector<std::string> names{"Head", "Spare", "Arm"};
  for (int i = 0; i < 3; ++i) {
    const engine::Transform& child = *player->GetTransform().GetChild(i);
    EXPECT_EQ(child.Owner().Name(), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(child.LocalPosition(), Vector3(0.0f, static_cast<float>(i), 0.0f));
    EXPECT_EQ(child.Owner().ActiveSelf(), i != 1);
  }
}

}  // namespace
}  // namespace effectorstest
