/*
 * Builds a preview panel with one button for each particle effect and drives it through presses,
 * stops and the info page. A press goes from the button's onClick through ParticleBtn to the
 * current UIManager, which hides the buttons, stops the other effects and plays the chosen one;
 * the buttons return once that effect has stopped. Build assembles the scene inside an activation
 * batch and runs one frame, after which the buttons exist.
 */
#include "game/Particle.h"
#include "game/ParticleBtn.h"
#include "game/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ParticleSystem;
using engine::SceneObject;

namespace {

constexpr float kFrame = 0.1f;

class PreviewPanelTest : public ::testing::Test {
 protected:
  // A preview scene with `count` effects, each a one-second burst whose particles live half a second.
  UIManager& Build(int count) {
    // The manager must not wake before its panels, button template and effect list are set, since
    // it makes one button for each effect in the list.
    world.BeginActivationBatch();
    SceneObject& root = world.CreateObject("Preview");
    auto& manager = root.AddComponent<UIManager>();
    buttons = &world.CreateObject("Buttons", &root.GetTransform());
    info = &world.CreateObject("Info", &root.GetTransform());
    info->SetActive(false);
    SceneObject& container = world.CreateObject("Container", &buttons->GetTransform());
    manager.Btns_UI = *buttons;
    manager.Info_UI = *info;
    manager.Particle_Parent = container.AddComponent<engine::RectTransform>();
    manager.ParticleBtn_Template = ButtonTemplate();
    for (int i = 0; i < count; ++i) manager.Particles.emplace_back(Effect("Effect" + std::to_string(i)));
    world.EndActivationBatch();
    world.Step(kFrame);
    return manager;
  }

  SceneObject& ButtonTemplate() {
    SceneObject& button = world.CreateTemplate("Button");
    button.AddComponent<engine::RectTransform>();
    auto& values = button.AddComponent<ParticleBtn>();
    SceneObject& label = world.CreateObject("Label", &button.GetTransform());
    values.ParticleIndex_Txt = label.AddComponent<engine::Text>();
    // The component is handed to AddListener instead of being captured, so that a copy of the
    // template calls its own ParticleBtn. Pressing copy 4 has to play effect 4, not the index the
    // template holds.
    button.AddComponent<engine::Button>().onClick.AddListener<ParticleBtn>(values, [](ParticleBtn& b) { b.PlayPS(); });
    return button;
  }

  ParticleSystem& Effect(const std::string& name) {
    SceneObject& object = world.CreateObject(name);
    auto& system = object.AddComponent<ParticleSystem>();
    // Nothing may play until a test asks for it, and without looping an effect ends by itself: one
    // second of emission plus half a second for the last particles makes 1.5 seconds, or 15
    // frames.
    system.main.playOnAwake = false;
    system.main.looping = false;
    system.main.duration = 1.0f;
    system.main.startLifetime = 0.5f;
    object.AddComponent<::Particle>();
    return system;
  }

  // Children come in creation order, so position i in the result is the button for effect i.
  std::vector<engine::Transform*> Buttons(const UIManager& manager) const {
    return manager.Particle_Parent->GetTransform().Children();
  }
  void Press(engine::Transform* button) { button->Owner().GetComponent<engine::Button>()->onClick.Invoke(); }
  ParticleSystem& EffectOf(UIManager& manager, int i) { return *manager.Particles[static_cast<std::size_t>(i)].Get(); }

  engine::World world;
  SceneObject* buttons = nullptr;
  SceneObject* info = nullptr;
};

TEST_F(PreviewPanelTest, TheContainerIsThreeButtonsARowAndEachButtonShowsItsNumber) {
  struct Case {
    int effects;
    float height;
  } cases[] = {{0, 120}, {2, 120}, {3, 240}, {7, 360}};
  // The heights follow 120 * (effects / 3 + 1) in whole-number division: 7 effects give 2 + 1 rows
  // and 360, while 3 effects already give 240, with the second row empty.
  for (const Case& c : cases) {
    UIManager& manager = Build(c.effects);
    EXPECT_EQ(manager.Particle_Parent->sizeDelta, engine::Vector2(380, c.height)) << c.effects << " effects";
    const auto made = Buttons(manager);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(c.effects));
    for (int i = 0; i < c.effects; ++i) {
      const auto* values = made[static_cast<std::size_t>(i)]->Owner().GetComponent<ParticleBtn>();
      EXPECT_EQ(values->Index, i);
      EXPECT_EQ(values->ParticleIndex_Txt->text, std::to_string(i + 1));
    }
    // The panel is removed at once, so the next case starts with no other manager alive in the
    // shared world.
    world.DestroyImmediate(manager.Owner());
  }
}

TEST_F(PreviewPanelTest, APressHidesTheButtonsAndTheEffectsStopBringsThemBack) {
  UIManager& manager = Build(7);
  EffectOf(manager, 2).Play();  // still fading when another is chosen
  world.Run(3, kFrame);
  Press(Buttons(manager)[4]);
  EXPECT_FALSE(buttons->ActiveSelf());
  EXPECT_TRUE(EffectOf(manager, 4).IsEmitting());
  EXPECT_FALSE(EffectOf(manager, 2).IsEmitting());

  // Twelve frames after the press, effect 2 has lost its last half-second particles, while effect
  // 4 is at 1.2 of its 1.5 seconds. The eight frames further down bring it to 2.0.
  world.Run(12, kFrame);
  EXPECT_TRUE(EffectOf(manager, 2).IsStopped());
  EXPECT_FALSE(buttons->ActiveSelf()) << "the other effect's stop does not count";
  EXPECT_TRUE(EffectOf(manager, 4).IsPlaying()) << "emitting for a second, then its particles live out";
  world.Run(8, kFrame);
  EXPECT_TRUE(buttons->ActiveSelf()) << "back once the effect has stopped";
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(EffectOf(manager, i).IsEmitting()) << i;
}

TEST_F(PreviewPanelTest, TwoStopsOfAnEffectAreReportedOnce) {
  UIManager& manager = Build(3);
  Press(Buttons(manager)[0]);
  world.Run(2, kFrame);
  ParticleSystem& effect = EffectOf(manager, 0);
  effect.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // The second stop falls in the same frame, before the first has been reported, so both have to
  // end in one report.
  effect.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(buttons->ActiveSelf()) << "the report comes after the stop";
  world.Step(kFrame);
  EXPECT_TRUE(buttons->ActiveSelf());

  manager.InfoBtn();
  EXPECT_TRUE(info->ActiveSelf());
  // Two seconds are longer than an effect's 1.5, so a late report would have brought the buttons
  // back by now.
  world.Run(20, kFrame);
  EXPECT_FALSE(buttons->ActiveSelf()) << "no second report, and none for the stopped effects the panel stops";
  manager.BackBtn();
  EXPECT_TRUE(buttons->ActiveSelf());
  EXPECT_FALSE(info->ActiveSelf());
}

TEST_F(PreviewPanelTest, AnUnknownEffectIsLoggedAndChangesNothing) {
  UIManager& manager = Build(2);
  // The log is emptied after Build so that only the two bad indices are counted. With 2 effects
  // the valid range is 0 to 1, so 2 and -1 lie just outside it.
  engine::Debug::Clear();
  manager.PlayPS(2);
  manager.PlayPS(-1);
  EXPECT_EQ(engine::Debug::Entries().size(), 2u);
  EXPECT_TRUE(buttons->ActiveSelf());
}

TEST_F(PreviewPanelTest, TheButtonsFollowTheLastCreatedManager) {
  UIManager& first = Build(2);
  // The fixture's buttons and info now belong to the second panel, while the first keeps its own
  // buttons, one of which is pressed below.
  UIManager& second = Build(2);
  EXPECT_EQ(UIManager::Instance(), &second);
  Press(Buttons(first)[1]);
  EXPECT_TRUE(EffectOf(second, 1).IsEmitting()) << "a button plays through the current manager";
  EXPECT_FALSE(EffectOf(first, 1).IsEmitting());
  // When the newest manager goes, Instance falls back to the earlier one that is still alive
  // instead of becoming null.
  world.DestroyImmediate(second.Owner());
  EXPECT_EQ(UIManager::Instance(), &first);
}

}  // namespace
