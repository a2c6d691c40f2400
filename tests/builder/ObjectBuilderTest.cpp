/*
 * Builds small object trees with the chained builders and checks the world they leave behind:
 * placement, tags, colliders, activity, screen rectangles and button presses. Where creation hooks
 * or input matter, the SceneBuilder sits in an optional and is reset before the checks, because
 * the hooks wait until it is destroyed. The ObjectBuilder handles are still used after that to
 * reach the objects they made.
 */
#include "BuilderFixture.h"
#include "builder/SceneBuilder.h"
#include "builder/UiRect.h"
#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace buildertest;
using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::UiRect;

namespace {

// Positions that went through a rotation carry rounding errors, so each axis may be off by up to
// 0.0001.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ObjectBuilderTest, ChildrenArePlacedWithinTheirParent) {
  engine::World world;
  std::optional<SceneBuilder> scene(world);
  ObjectBuilder parent = scene->Object("Parent").Tag("Enemy").Layer(8);
  parent.At({10.0f, 0.0f, 5.0f}).Turned({0.0f, 180.0f, 0.0f}).Scaled({2.0f, 2.0f, 2.0f});
  ObjectBuilder first = parent.Child("First").At({1.0f, 0.0f, 3.0f});
  ObjectBuilder second = parent.Child("Second").Inactive();
  Probe& hidden = second.Child("Hidden").Add<Probe>();
  // Trigger, Box and Ensure all work on one collider: Box changes the size and keeps the trigger
  // flag, and Ensure hands back the collider that is already there.
  engine::BoxCollider& zone = first.Trigger({1.0f, 2.0f, 3.0f}).Box({4.0f, 4.0f, 4.0f}).Ensure<engine::BoxCollider>();
  scene.reset();

  EXPECT_EQ(world.FindWithTag("Enemy"), &parent.Object());
  EXPECT_EQ(parent.Object().Layer(), 8);
  ASSERT_EQ(parent.Transform().ChildCount(), 2);
  EXPECT_EQ(parent.Transform().GetChild(0), &first.Transform()) << "children keep the order they were built in";
  EXPECT_EQ(parent.Transform().GetChild(1), &second.Transform());
  // Scale, then turn, then shift: the local (1, 0, 3) doubles to (2, 0, 6), the half turn about y
  // makes it (-2, 0, -6), and adding the parent's (10, 0, 5) gives (8, 0, -1).
  ExpectNear(first.Transform().Position(), {8.0f, 0.0f, -1.0f});

  EXPECT_EQ(first.Object().GetComponents<engine::BoxCollider>().size(), 1u) << "one collider, reshaped";
  EXPECT_EQ(zone.size, (engine::Vector3{4.0f, 4.0f, 4.0f}));
  EXPECT_TRUE(zone.isTrigger);

  EXPECT_FALSE(second.Object().ActiveInHierarchy());
  EXPECT_EQ(hidden.awakeCount, 0) << "nothing under an inactive object wakes";
  second.Object().SetActive(true);
  EXPECT_EQ(hidden.awakeCount, 1);
}

TEST(ObjectBuilderTest, UiRectanglesLieWhereTheirAnchorsSay) {
  // On the 1080 x 1920 screen; an engine::Rect is {x, y, width, height} from the bottom left.
  const struct {
    const char* what;
    // Offset, size, then anchor, which is the middle when left out. The offset leads from the
    // anchor to the rectangle's centre: from the top right, (1080 - 100, 1920 - 100) is (980,
    // 1820), and taking off half of 140 gives the corner (910, 1750).
    UiRect rect;
    engine::Rect expected;
  } cases[] = {
      {"centred by default", {{10.0f, 20.0f}, {200.0f, 100.0f}}, {450.0f, 930.0f, 200.0f, 100.0f}},
      {"from the top right", {{-100.0f, -100.0f}, {140.0f, 140.0f}, {1.0f, 1.0f}}, {910.0f, 1750.0f, 140.0f, 140.0f}},
      {"from the bottom left", {{50.0f, 60.0f}, {20.0f, 40.0f}, {0.0f, 0.0f}}, {40.0f, 40.0f, 20.0f, 40.0f}},
  };
  engine::World world;
  SceneBuilder scene(world);
  ObjectBuilder canvas = scene.Object("Canvas").Canvas(3);
  EXPECT_EQ(canvas.Get<engine::Canvas>()->sortingOrder, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectBuilder panel = canvas.Child("Panel").Rect(c.rect);
    EXPECT_EQ(panel.Get<engine::RectTransform>()->ScreenRect(), c.expected);
    ObjectBuilder cover = panel.Child("Cover").FullRect();
    EXPECT_EQ(cover.Get<engine::RectTransform>()->ScreenRect(), c.expected) << "a full rectangle covers its parent";
  }
}

TEST(ObjectBuilderTest, ButtonCallsItsTargetWhileTheTargetLives) {
  engine::World world;
  engine::ScriptedInput& input = world.Input().SetSource<engine::ScriptedInput>();
  std::optional<SceneBuilder> scene(world);
  scene->Object("EventSystem").Add<engine::EventSystem>();
  ObjectBuilder canvas = scene->Object("Canvas").Canvas();
  Counter& target = scene->Object("Target").Add<Counter>();
  ObjectBuilder button = canvas.Button("Press", {{0.0f, 0.0f}, {300.0f, 100.0f}}, target, &Counter::Press);
  ObjectBuilder caption = button.Label("Caption", "Press me", {{0.0f, 0.0f}, {300.0f, 100.0f}});
  scene.reset();

  EXPECT_EQ(caption.Get<engine::Text>()->text, "Press me");
  EXPECT_FALSE(caption.Get<engine::Text>()->raycastTarget) << "a label lets the press through to its button";
  const auto press = [&] {
    const engine::Vector2 centre{540.0f, 960.0f};
    // Counted from the current frame, so that each call puts the press on the next frame and the
    // release on the one after, the two frames that Run then plays.
    const std::uint64_t frame = world.GetTime().frameCount + 1;
    input.PointerDown(frame, centre).PointerUp(frame + 1, centre);
    world.Run(2, 0.02f);
  };
  press();
  EXPECT_EQ(target.calls, (std::vector<std::string>{"press"}));

  // The target reference dangles from here on, so the second press is judged by the log alone,
  // cleared first to leave out earlier entries.
  world.DestroyImmediate(target.Owner());
  engine::Debug::Clear();
  press();
  EXPECT_TRUE(engine::Debug::Entries().empty()) << "a press with the target gone is skipped without a failure";
}

}  // namespace
