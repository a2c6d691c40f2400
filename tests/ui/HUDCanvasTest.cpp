/*
 * Runs a level frame by frame and checks how the HUD's health bar follows the player's life,
 * looking at the bar, its slider, its fill and the animator's warning flag. SetUp only stores a
 * callback; the level is built when Play boots it, and BuildHud then reads the fixture's switches.
 * A test therefore sets the switches first, calls Play, and then damages or heals the life and
 * steps the clock. By default the bar is kept up and refreshed every frame, while in brief mode it
 * answers to hits.
 */
#include "ui/HUDCanvas.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/ui/Slider.h"
#include "flow/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using flowtest::GameCanvas;
using flowtest::LevelBuild;
using GameFramework::GameManager;
using GameFramework::EC::LifeComponent;
using GameFramework::UI::HUDCanvas;

// A level whose HUD canvas carries a health bar (hidden at first) with a
// slider of range 0..100 and a fill, following the player's life of 100 with
// the warning threshold at 20.
class HUDCanvasTest : public flowtest::LevelFixture {
 protected:
  // These three switches are read while the level is built, so changing them after Play has no
  // effect.
  bool briefMode = false;
  bool needsBar = true;
  bool withLife = true;

  void SetUp() override {
    customize = [this](LevelBuild& build) { BuildHud(build); };
  }

  // The level running with the HUD up, after its first frame.
  void Play() {
    Boot(1);
    GameManager::StartGame();
    UI().ActivateCanvas(GameCanvas::HUD);
    Step();
  }

  // The shortcuts below go through this one, which needs a live HUD. The test that destroys the
  // canvas calls UI().HUD() itself, because it expects null.
  HUDCanvas& Hud() const { return *UI().HUD(); }
  LifeComponent& Life() const { return *Hud().life.Get(); }
  engine::Slider& Bar() const { return *Hud().healthSlider.Get(); }
  bool BarShown() const { return Hud().healthBar->ActiveSelf(); }
  bool FillShown() const { return Hud().sliderFillArea->ActiveSelf(); }
  // The flag as the animator holds it; the threshold test compares it with the HUD's own
  // IsHealthWarningOn as well.
  bool Warning() const { return UI().GetComponent<engine::Animator>()->GetBool("Health Below Threshold"); }
  // Counts from the animator's history, which exists because BuildHud turns it on.
  long ShowHealthTriggers() const {
    const auto history = UI().GetComponent<engine::Animator>()->History();
    return std::count(history.begin(), history.end(),
                      engine::AnimatorRecord{engine::AnimatorChange::Trigger, "Show Health", 1.0f});
  }

 private:
  void BuildHud(LevelBuild& build) {
    engine::World& w = build.ui->GetWorld();
    build.player->AddComponent<GameFramework::EC::Entity>();
    LifeComponent& life = build.player->AddComponent<LifeComponent>(100.0f);
    engine::SceneObject& hud = *w.Find("HUD");
    engine::SceneObject& bar = w.CreateObject("HealthBar", &hud.GetTransform());
    bar.AddComponent<engine::Slider>().SetMaxValue(100.0f);
    // Starts hidden, so a bar that is later seen must have been shown by the HUD.
    bar.SetActive(false);
    engine::SceneObject& fill = w.CreateObject("Fill", &bar.GetTransform());
    auto& canvas = hud.AddComponent<HUDCanvas>();
    canvas.uIManager = build.uiManager;
    canvas.healthBar = &bar;
    canvas.sliderFillArea = &fill;
    canvas.needsPlayerHealthBar = needsBar;
    // Without this the player still has its life component, but the HUD has no reference to it.
    if (withLife) canvas.life = &life;
    canvas.showHealthBarOnlyOnAttacking = briefMode;
    build.animator->KeepHistory(true);
  }
};

TEST_F(HUDCanvasTest, AlwaysVisibleBarComesUpAtOnceAndFollowsHealthEveryFrame) {
  Play();
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(Bar().Value(), 100.0f);
  EXPECT_TRUE(FillShown());
  EXPECT_FALSE(Warning());

  Life().TakeDamage(30.0f);
  Life().Heal(5.0f);
  Step();
  // 100 less 30, plus 5. The slider is read after a step, since in this mode it is refreshed once
  // a frame.
  EXPECT_FLOAT_EQ(Bar().Value(), 75.0f);
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(ShowHealthTriggers(), 1) << "the show animation runs once per HUD";
}

struct ThresholdCase {
  const char* name;
  friend void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }
  float damage;
  bool warning;
};

class HUDThresholdTest : public HUDCanvasTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(HUDThresholdTest, WarningIsOnAtOrBelowTheThreshold) {
  Play();
  Life().TakeDamage(GetParam().damage);
  Step();
  EXPECT_EQ(Warning(), GetParam().warning);
  EXPECT_EQ(Hud().IsHealthWarningOn(), GetParam().warning);
  EXPECT_TRUE(BarShown());
}

// With a life of 100 and the threshold at 20, a damage of 79 leaves 21 and no warning, 80 leaves
// exactly 20 and already warns, and 95 leaves 5.
INSTANTIATE_TEST_SUITE_P(Health, HUDThresholdTest,
                         ::testing::Values(ThresholdCase{"OneAbove", 79.0f, false}, ThresholdCase{"AtThreshold", 80.0f, true},
                                           ThresholdCase{"Below", 95.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HUDCanvasTest, ClimbingAboveTheThresholdHidesTheBarAfterTheWaitThenItComesBack) {
  Play();
  Life().TakeDamage(85.0f);
  Step();
  ASSERT_TRUE(Warning());
  Life().Heal(50.0f);
  // The heal takes the life from 15 to 65, and the warning ends at once, without a step.
  EXPECT_FALSE(Warning());
  int frames = 0;
  // The limit of 60 frames ends the loop if the bar never hides; the time check below then fails.
  while (BarShown() && frames < 60) {
    Step();
    ++frames;
  }
  // The bar can only hide on a frame, so the measured time may be off by about one frame.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.5f, 1.5f * kFrame) << "hidden 0.5 s after the warning ended";
  Step();
  EXPECT_TRUE(BarShown()) << "and back at the next frame's update";
}

TEST_F(HUDCanvasTest, AtZeroTheFillHidesWhileTheBarStays) {
  Play();
  Life().TakeDamage(100.0f);
  Step();
  EXPECT_FLOAT_EQ(Bar().Value(), 0.0f);
  EXPECT_FALSE(FillShown());
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(Warning());
}

class HUDBriefModeTest : public HUDCanvasTest {
 protected:
  // Set in the constructor, which runs before SetUp and so well before Play builds the level.
  HUDBriefModeTest() { briefMode = true; }
};

TEST_F(HUDBriefModeTest, AHitShowsTheBarForHalfASecondNotExtendedByLaterHits) {
  Play();
  EXPECT_FALSE(BarShown()) << "nothing changed yet";
  Life().TakeDamage(10.0f);
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(Bar().Value(), 90.0f);
  StepSeconds(0.3f);
  // The second hit comes 0.3 s after the first. It updates the slider, but the bar is still up at
  // 0.45 s and gone at 0.55 s; a restarted wait would have kept it until 0.8 s.
  Life().TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(Bar().Value(), 80.0f);
  StepSeconds(0.15f);
  EXPECT_TRUE(BarShown());
  StepSeconds(0.1f);
  EXPECT_FALSE(BarShown()) << "0.5 s after the first hit";
  EXPECT_FALSE(Hud().IsHealthBarActive());

  Life().TakeDamage(10.0f);
  EXPECT_TRUE(BarShown()) << "the next hit shows it again";
}

TEST_F(HUDBriefModeTest, BarStaysWhileTheWarningIsOnAndHidesAfterTheHealThatEndsIt) {
  Play();
  Life().TakeDamage(10.0f);
  StepSeconds(0.2f);
  Life().TakeDamage(75.0f);  // 15 left, below the threshold while the bar is up
  EXPECT_TRUE(Warning());
  // Far longer than the half second that the first hit had started, so a hide still pending would
  // have shown.
  StepSeconds(2.0f);
  EXPECT_TRUE(BarShown()) << "the pending hide was cancelled";
  // A further hit during the warning, leaving 14, must not start a new wait either.
  Life().TakeDamage(1.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(BarShown());

  // From 14 to 64, which ends the warning and starts the half second: the bar is up after 0.45 s
  // and gone after 0.55 s.
  Life().Heal(50.0f);
  EXPECT_FALSE(Warning());
  StepSeconds(0.45f);
  EXPECT_TRUE(BarShown());
  StepSeconds(0.1f);
  EXPECT_FALSE(BarShown());
}

// Brief mode updates the bar on damage events, and the killing hit raises none. The slider's 0 is
// therefore not the player's life, and the warning stays off, unlike in the default mode at zero
// life.
TEST_F(HUDBriefModeTest, ALethalHitRaisesNoDamageEventSoTheBarIsNotUpdated) {
  Play();
  Life().TakeDamage(100.0f);
  Step();
  EXPECT_FALSE(Life().IsAlive());
  EXPECT_FALSE(BarShown());
  EXPECT_FLOAT_EQ(Bar().Value(), 0.0f) << "never updated: the slider's initial value";
  EXPECT_FALSE(Warning());
}

TEST_F(HUDBriefModeTest, WithoutThePlayerHealthBarEventsDoNothing) {
  needsBar = false;
  Play();
  Life().TakeDamage(50.0f);
  // A direct call is ignored as well, so the switch covers more than the events.
  Hud().UpdateHealthBar();
  Step();
  EXPECT_FALSE(BarShown());
  EXPECT_FLOAT_EQ(Bar().Value(), 0.0f);
}

TEST_F(HUDCanvasTest, WithoutALifeComponentTheHudSaysSoAndShowsNoBar) {
  withLife = false;
  Play();
  EXPECT_TRUE(engine::Debug::Contains("Please add Life Component to relay Health Information"));
  // A few more frames show that the per-frame update copes with the missing life and doesn't bring
  // the bar up.
  Step(3);
  EXPECT_FALSE(BarShown());
}

TEST_F(HUDCanvasTest, UIManagerFindsTheHudOnlyWhileItsCanvasLives) {
  Play();
  ASSERT_NE(UI().HUD(), nullptr);
  EXPECT_EQ(&UI().HUD()->Owner(), &Canvas(GameCanvas::HUD));
  // No step follows, so the lookup must give null as soon as the canvas is gone, not from the next
  // frame on.
  world.DestroyImmediate(Canvas(GameCanvas::HUD));
  EXPECT_EQ(UI().HUD(), nullptr);
}

}  // namespace
