/*
 * Checks the marker that frames a target on screen: its creation, place and size, its pulsing ring
 * and its removal. SetUp fixes the screen and the camera and builds a reticle template, and
 * AddTarget spawns a target with a box collider. The target creates its reticle on the first
 * frame, so the helpers that read the square or the ring need a Step before them. From then on the
 * target decides from the player's position whether the ring shows, while pulse and turn follow
 * game time.
 */
#include "game/TargetReticle.h"

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/CombatFixture.h"
#include "game/Reticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

using engine::Vector3;

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;

// A camera at (0, 0, -10) looking along z at a 1080 x 1920 screen, and a
// reticle template: a square image with a Reticle, its ring the first child.
class TargetReticleTest : public combattest::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The expected pixel values are worked out from kWidth and kHeight, so the screen must have
    // exactly this size.
    engine::Screen::SetResolution(static_cast<int>(kWidth), static_cast<int>(kHeight));
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    reticleTemplate = &world.CreateTemplate("Reticle");
    reticleTemplate->AddComponent<engine::RectTransform>();
    reticleTemplate->AddComponent<engine::Image>();
    reticleTemplate->AddComponent<Reticle>();
    engine::SceneObject& ring = world.CreateObject("Ring", &reticleTemplate->GetTransform());
    ring.AddComponent<engine::RectTransform>();
    ring.AddComponent<engine::Image>();
  }

  // A target with a box collider of `size` around `center`.
  TargetReticle& AddTarget(const Vector3& position, const Vector3& size = {2.0f, 2.0f, 2.0f},
                           const Vector3& center = {0.0f, 0.0f, 0.0f}) {
    return Spawn<TargetReticle>("Target", position, [&](TargetReticle& target) {
      auto& box = target.Owner().AddComponent<engine::BoxCollider>();
      box.size = size;
      box.center = center;
      // The collider to frame is handed over explicitly. A target left without one logs a message,
      // as the last test shows.
      target.boundsCollider = &box;
      target.reticleTemplate = reticleTemplate;
      target.reticleOffset = {4.0f, -6.0f};
    });
  }

  // Rp must not be null here, so call this only while the target's reticle exists, not before the
  // first frame or after RemoveReticle.
  static engine::SceneObject& Ring(const TargetReticle& target) { return target.Rp()->GetTransform().GetChild(0)->Owner(); }
  static engine::RectTransform& RingRect(const TargetReticle& target) {
    return *Ring(target).GetComponent<engine::RectTransform>();
  }
  static engine::RectTransform& ReticleRect(const TargetReticle& target) {
    return *target.Rp()->GetComponent<engine::RectTransform>();
  }
  // The ring's turn about the screen's z axis, in degrees.
  static float RingDegrees(const TargetReticle& target) {
    // The unturned ring's right axis is (1, 0), which gives 0 degrees. A quarter turn clockwise
    // makes it (0, -1), which gives -90. Results stay between -180 and 180.
    const Vector3 right = Ring(target).GetTransform().Right();
    return std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
  }
  // Pixels per world unit across the screen at `depth` in front of the camera (60 degrees of view).
  static float PixelsPerUnit(float depth) { return kHeight * 0.5f / (depth * std::tan(30.0f * std::numbers::pi_v<float> / 180.0f)); }

  engine::SceneObject* reticleTemplate = nullptr;
};

TEST_F(TargetReticleTest, ReticleIsCreatedUnderTheUIManagersSecondChildAndKnowsItsTarget) {
  TargetReticle& target = AddTarget({0.0f, 0.0f, 20.0f});
  Step();
  ASSERT_NE(target.Rp(), nullptr);
  EXPECT_EQ(target.Rp()->GetTransform().Parent(), UI().GetTransform().GetChild(1));
  EXPECT_EQ(target.Img(), target.Rp()->GetComponent<engine::Image>());
  const Reticle& reticle = *target.Rp()->GetComponent<Reticle>();
  EXPECT_EQ(reticle.Tr(), &target);
  EXPECT_EQ(reticle.Offset(), engine::Vector2(4.0f, -6.0f));
}

struct SightCase {
  const char* name;
  friend void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }
  Vector3 target;
  bool shown;
};

class ReticleSightTest : public TargetReticleTest, public ::testing::WithParamInterface<SightCase> {};

// Ahead is judged from the player at the origin, not from the camera at z -10: the Behind target
// at z -5 is still in front of the camera, yet its ring is hidden.
TEST_P(ReticleSightTest, RingShowsOnlyAheadOfThePlayerAndNearerThanFifty) {
  TargetReticle& target = AddTarget(GetParam().target);
  Step();
  EXPECT_EQ(Ring(target).ActiveSelf(), GetParam().shown);
}

// FiftyAway is 40 ahead and 30 to the side, and the root of 1600 + 900 is exactly 50. The limit
// therefore applies to the straight distance, not to the distance along z, and 50 itself is
// excluded.
INSTANTIATE_TEST_SUITE_P(Places, ReticleSightTest,
                         ::testing::Values(SightCase{"AheadAndNear", {0.0f, 0.0f, 49.9f}, true},
                                           SightCase{"ExactlyFiftyAhead", {0.0f, 0.0f, 50.0f}, false},
                                           SightCase{"FiftyAway", {30.0f, 0.0f, 40.0f}, false},
                                           SightCase{"LevelWithThePlayer", {10.0f, 0.0f, 0.0f}, false},
                                           SightCase{"Behind", {0.0f, 0.0f, -5.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetReticleTest, EdgeOnBoxGetsASquareAsWideAsItsProjectionAtItsPivot) {
  // Flat in y at the camera's height, 30 units in front of it, its box 3 units right of its pivot.
  TargetReticle& target = AddTarget({0.0f, 0.0f, 20.0f}, {2.0f, 0.1f, 0.1f}, {3.0f, 0.0f, 0.0f});
  Step();
  const engine::Rect& rect = target.MRect();
  // At depth 30 one unit spans 960 / (30 * 0.577), about 55.4 pixels, so the 2-unit box is about
  // 111 wide. A pixel of slack covers the box's own thickness, since its front face is a little
  // nearer to the camera.
  EXPECT_NEAR(rect.width, 2.0f * PixelsPerUnit(30.0f), 1.0f);
  EXPECT_LT(rect.height, rect.width / 10.0f);
  const engine::RectTransform& square = ReticleRect(target);
  EXPECT_NEAR(square.sizeDelta.x, rect.width, 1e-3f) << "the larger side, not the thin one";
  EXPECT_NEAR(square.sizeDelta.y, rect.width, 1e-3f);
  EXPECT_NEAR(square.anchoredPosition.x, kWidth * 0.5f, 1e-2f) << "at the pivot, not the box's centre";
  EXPECT_NEAR(square.anchoredPosition.y, kHeight * 0.5f, 1e-2f);
  // The box's centre is 3 units right of the pivot, about 166 pixels. The measured rectangle moves
  // with the box, while the square stays at the pivot.
  EXPECT_NEAR(rect.x + rect.width * 0.5f, kWidth * 0.5f + 3.0f * PixelsPerUnit(30.0f), 1.0f);
  // The box is centred at the camera's height, so its top edge lies half the rectangle's height
  // above the middle of the screen: about 960 - 2.8, or 957 pixels from the top.
  EXPECT_NEAR(rect.y, kHeight - (kHeight * 0.5f + rect.height * 0.5f), 1.0f) << "y is measured from the top";
}

TEST_F(TargetReticleTest, RingPulsesAndTurnsOnGameTimeAndStandsStillWhilePaused) {
  UI().ActivateCanvas(flowtest::GameCanvas::HUD);  // the reticles' canvas
  TargetReticle& target = AddTarget({0.0f, 0.0f, 20.0f});
  Step();
  EXPECT_FLOAT_EQ(RingRect(target).sizeDelta.x, 100.0f) << "the first frame turns the shrinking pulse round";
  EXPECT_EQ(RingRect(target).anchoredPosition, engine::Vector2(4.0f, -6.0f));
  // Growing from 100 to 200 takes 0.65 seconds, or 39 frames of 1/60. The fortieth frame must stop
  // at 200 and not overshoot.
  Step(40);  // 0.65 s of growing
  EXPECT_NEAR(RingRect(target).sizeDelta.x, 200.0f, 0.1f);
  // 1 + 40 + 19 frames make 60, which is one second. The last 19 shrink the ring for 0.317 of the
  // 0.65 seconds, which leaves a size of about 151.
  Step(19);  // one second in: a quarter turn clockwise
  EXPECT_NEAR(RingDegrees(target), -90.0f, 0.01f);
  EXPECT_NEAR(RingRect(target).sizeDelta.x, 100.0f + 100.0f * (0.65f - 19.0f / 60.0f) / 0.65f, 0.1f) << "shrinking again";

  GameFramework::GameManager::PauseGame();
  const float size = RingRect(target).sizeDelta.x;
  const float degrees = RingDegrees(target);
  // At z 30 the player has passed the target at z 20, so the ring has to be hidden. The pause
  // holds its size and turn, not this check.
  PlacePlayer({0.0f, 0.0f, 30.0f});
  Step(30);
  EXPECT_FLOAT_EQ(RingRect(target).sizeDelta.x, size);
  EXPECT_FLOAT_EQ(RingDegrees(target), degrees);
  EXPECT_FALSE(Ring(target).ActiveSelf()) << "the target's check still runs while paused";
}

TEST_F(TargetReticleTest, RemovedReticleStaysGoneForTheRestOfTheScene) {
  TargetReticle& target = AddTarget({0.0f, 0.0f, 20.0f});
  Step();
  // The Ref is taken before the removal, because Rp gives null straight afterwards and could not
  // show whether the object itself is destroyed.
  const engine::Ref<engine::SceneObject> reticle = target.Rp();
  target.RemoveReticle();
  EXPECT_EQ(target.Rp(), nullptr);
  // The target goes on running without a reticle. Three more frames show that it does not create
  // another one, as it did on its first frame.
  Step(3);
  EXPECT_FALSE(reticle);
  EXPECT_EQ(target.Rp(), nullptr);
  EXPECT_EQ(UI().GetTransform().GetChild(1)->ChildCount(), 0);
}

TEST_F(TargetReticleTest, ReticleGoesWithItsDestroyedTargetAndHidesWithADeactivatedOne) {
  TargetReticle& doomed = AddTarget({0.0f, 0.0f, 20.0f});
  TargetReticle& parked = AddTarget({2.0f, 0.0f, 20.0f});
  Step();
  const engine::Ref<engine::SceneObject> reticle = doomed.Rp();
  // Destroying a target takes its reticle along, whereas deactivating one keeps the reticle and
  // hides the ring, so Ring can still be called for parked.
  world.Destroy(doomed.Owner());
  parked.Owner().SetActive(false);
  Step();
  EXPECT_FALSE(reticle);
  EXPECT_FALSE(Ring(parked).ActiveSelf());
}

TEST_F(TargetReticleTest, WithoutATemplateNothingIsCreatedAndTheTargetSaysSo) {
  auto& bare = Spawn<TargetReticle>("Bare", {0.0f, 0.0f, 20.0f}, [](TargetReticle&) {});
  // The missing template and the missing collider are reported separately, and with neither in
  // place the target still gets through its frames.
  Step(2);
  EXPECT_EQ(bare.Rp(), nullptr);
  EXPECT_TRUE(engine::Debug::Contains("Bare (TargetReticle): a reticle needs a reticle template and a level UI "
                                      "manager with a second child to hold it."));
  EXPECT_TRUE(engine::Debug::Contains("Bare (TargetReticle): no bounds collider to frame."));
}

}  // namespace
