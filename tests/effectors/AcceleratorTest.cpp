/*
 * Brings accelerator pieces into contact with a player and checks speed, scale and damage during
 * and after each boost. Adding and Multiplying return functions that set up a new piece, Touch
 * makes the contact, and StepSeconds lets time pass so that countdowns can end. The last test
 * reads a piece from scene text instead and checks how its fields are limited.
 */
#include "effectors/Accelerator.h"

#include "PieceFixture.h"

#include "engine/core/Debug.h"
#include "engine/serialization/SceneReader.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class AcceleratorTest : public effectortest::PieceFixture {
 protected:
  Accelerator& Booster(const std::string& name, const Vector3& position,
                       const std::function<void(Accelerator&)>& configure) {
    return Piece<Accelerator>(name, position, configure);
  }
  // The returned function outlives this call, so it captures its settings by value. A countdown of
  // 0 switches the countdown off rather than making a boost of no length.
  static std::function<void(Accelerator&)> Adding(AcceleratorType category, float amount, float countdown) {
    return [=](Accelerator& a) {
      a.acceleratorCategory = category;
      a.isAdder = true;
      a.addingFactor = amount;
      a.enableCountdown = countdown > 0.0f;
      a.effectCountdown = countdown;
    };
  }
  static std::function<void(Accelerator&)> Multiplying(AcceleratorType category, float factor, float countdown) {
    return [=](Accelerator& a) {
      a.acceleratorCategory = category;
      a.isMultiplier = true;
      a.multiplyingFactor = factor;
      a.enableCountdown = countdown > 0.0f;
      a.effectCountdown = countdown;
    };
  }
};

TEST_F(AcceleratorTest, ActsOnTheFirstPlayerContactOnlyAndIgnoresOthers) {
  Accelerator& booster = Booster("Booster", {0, 0, 10}, Adding(AcceleratorType::Speed, 100.0f, 0.0f));
  engine::SceneObject& crate = world.CreateObject("Crate");
  crate.AddComponent<engine::BoxCollider>();
  Touch(booster, &crate);
  EXPECT_EQ(booster.NumberOfCollisions(), 0) << "an untagged object does not count";
  EXPECT_EQ(Speed(), kSpeed);

  // The crate must not have used up the single reaction: the first touch here still adds 100, and
  // the second adds nothing.
  Touch(booster);
  Touch(booster);
  EXPECT_EQ(booster.NumberOfCollisions(), 1);
  EXPECT_EQ(Speed(), kSpeed + 100.0f);
}

TEST_F(AcceleratorTest, OverlappingAdditiveSpeedBoostsStackAndUnwindOneByOne) {
  Accelerator& first = Booster("First", {0, 0, 10}, Adding(AcceleratorType::Speed, 100.0f, 2.0f));
  Accelerator& second = Booster("Second", {0, 0, 20}, Adding(AcceleratorType::Speed, 100.0f, 2.0f));
  // The first boost runs from 0 to 2 s and the second from 1 to 3 s, so the speed goes +100, +200,
  // +100, +0. Each end has to take off its own 100; putting back a speed saved at the start would
  // wipe out the other boost's share.
  Touch(first);
  StepSeconds(1.0f);
  Touch(second);
  EXPECT_EQ(Speed(), kSpeed + 200.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(Speed(), kSpeed + 100.0f) << "the first has ended";
  StepSeconds(1.0f);
  EXPECT_EQ(Speed(), kSpeed);
}

TEST_F(AcceleratorTest, MultiplyingBoostsChangeTheModifierOrTheScaleAndReturn) {
  // From a scale of 2, both 2 x 1.5 and 2 + 1 give 3 on each axis. Speed factors go to the
  // modifier, which rests at 1, and a factor of 0 must leave it there instead of stopping the
  // player.
  const struct {
    const char* name;
    std::function<void(Accelerator&)> configure;
    float modifierDuring;
    Vector3 scaleDuring;
  } cases[] = {
      {"speed x1.5", Multiplying(AcceleratorType::Speed, 1.5f, 1.0f), 1.5f, {2, 2, 2}},
      {"speed x0 counts as x1", Multiplying(AcceleratorType::Speed, 0.0f, 1.0f), 1.0f, {2, 2, 2}},
      {"size x1.5", Multiplying(AcceleratorType::Size, 1.5f, 1.0f), 1.0f, {3, 3, 3}},
      {"size +1", Adding(AcceleratorType::Size, 1.0f, 1.0f), 1.0f, {3, 3, 3}},
  };
  for (const auto& c : cases) {
    Player().GetTransform().SetLocalScale({2, 2, 2});
    Accelerator& booster = Booster(c.name, {0, 0, 10}, c.configure);
    Touch(booster);
    EXPECT_FLOAT_EQ(SpeedModifier(), c.modifierDuring) << c.name;
    EXPECT_EQ(Player().GetTransform().LocalScale(), c.scaleDuring) << c.name;
    // Runs a little past the 1 s countdown, so that the end does not depend on the exact frame.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(SpeedModifier(), 1.0f) << c.name;
    EXPECT_EQ(Player().GetTransform().LocalScale(), Vector3(2, 2, 2)) << c.name;
    // All cases put their piece in the same place, so the spent one is removed before the next is
    // made.
    world.Destroy(booster.Owner());
  }
}

TEST_F(AcceleratorTest, ProtectionEndingReenablesDamageEvenWhileAnotherShouldHold) {
  Accelerator& brief = Booster("Brief", {0, 0, 10}, Adding(AcceleratorType::Protection, 0.0f, 1.0f));
  Accelerator& lasting = Booster("Lasting", {0, 0, 20}, Adding(AcceleratorType::Protection, 0.0f, 3.0f));
  Touch(brief);
  Touch(lasting);
  Life().TakeDamage(10.0f);
  EXPECT_EQ(Life().Health(), 100.0f);
  // Speed boosts add up, but protection is one switch that both pieces write. At 1.1 s the brief
  // piece has switched damage back on, so the hit lands and 100 - 10 leaves 90, with 1.9 s of the
  // lasting piece still to run.
  StepSeconds(1.1f);
  Life().TakeDamage(10.0f);
  EXPECT_EQ(Life().Health(), 90.0f) << "the last writer wins";
}

TEST_F(AcceleratorTest, APieceThatDestroysItselfTakesItsRoutineAlongSoTheBoostLasts) {
  Accelerator& booster = Booster("Booster", {0, 0, 10}, [](Accelerator& a) {
    Adding(AcceleratorType::Speed, 100.0f, 1.0f)(a);
    a.destroysUponCollision = true;
  });
  // Taken before the contact, because the booster reference dangles once the piece is destroyed.
  const engine::Ref<engine::SceneObject> piece(booster.Owner());
  Touch(booster);
  EXPECT_FALSE(piece) << "gone at the end of its contact's frame";
  StepSeconds(2.0f);
  // The 1 s countdown ran on the destroyed piece, so nothing takes the 100 off, even after 2 s.
  EXPECT_EQ(Speed(), kSpeed + 100.0f);
}

TEST_F(AcceleratorTest, UnknownCategoryWarnsAndStillHonoursItsOwnDestruction) {
  Accelerator& booster = Booster("Booster", {0, 0, 10}, [](Accelerator& a) {
    a.acceleratorCategory = static_cast<AcceleratorType>(7);
    a.isAdder = true;
    a.destroysUponCollision = true;
  });
  const engine::Ref<engine::SceneObject> piece(booster.Owner());
  Touch(booster);
  EXPECT_TRUE(engine::Debug::Contains("Booster: Unknown Accelerator Type. Please check!!!"));
  // The warning does not cut the contact short: no effect is applied, but the piece still goes.
  EXPECT_FALSE(piece);
  EXPECT_EQ(Speed(), kSpeed);
}

TEST_F(AcceleratorTest, APlayerWithoutTheNeededComponentIsSkipped) {
  Accelerator& speed = Booster("Speed", {0, 0, 10}, Adding(AcceleratorType::Speed, 100.0f, 0.0f));
  Accelerator& shield = Booster("Shield", {0, 0, 20}, Adding(AcceleratorType::Protection, 0.0f, 0.0f));
  // The player keeps its tag, so the contact still counts, although there is nothing left to speed
  // up or protect.
  world.DestroyImmediate(Movement());
  world.DestroyImmediate(Life());
  Touch(speed);
  Touch(shield);
  EXPECT_EQ(speed.NumberOfCollisions(), 1);
  EXPECT_TRUE(engine::Debug::Contains("Shield (Accelerator): Player has no LifeComponent to protect."));
}

}  // namespace

namespace {

// A file holds what the editor offers: values beyond it are clamped, with a warning each.
TEST(AcceleratorFileTest, ValuesBeyondTheEditorRangesAreClamped) {
  engine::World world;
  // The batch is not ended here, so start-up hooks do not run and the checks see the fields as the
  // reader set them.
  world.BeginActivationBatch();
  engine::SceneReader reader;
  ASSERT_TRUE(reader.Check(R"({"objects": [{"id": 1, "name": "Pad", "components": [{"type": "Accelerator",
      "fields": {"isAdder": true, "addingFactor": 5000, "enableCountdown": true, "effectCountdown": 0}}]}]})",
                           "pad.json"));
  // Check gives the warnings by itself, before Build makes an object: one for 5000, limited to
  // 1000, and one for 0, raised to 0.1.
  EXPECT_EQ(reader.Warnings().size(), 2u);
  reader.Build(world);
  const Accelerator& pad = *world.Find("Pad")->GetComponent<Accelerator>();
  EXPECT_EQ(pad.addingFactor, 1000.0f);
  EXPECT_EQ(pad.effectCountdown, 0.1f);
}

}  // namespace
