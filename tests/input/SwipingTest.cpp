/*
 * Feeds touches, arrow keys and mouse movement to a Swiping detector and compares the names of the
 * swipes and taps it raises with an expected list. Both events append to the same list, so the
 * tests check their order relative to each other as well as their number. The touch cases share
 * one detector and run one after another, so each has to leave it without an open gesture.
 */
#include "input/Swiping.h"

#include "InputFixture.h"

#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

using GameFramework::InputFramework::SwipeDirection;
using GameFramework::InputFramework::Swiping;
using engine::TouchPhase;
using engine::Vector2;

namespace inputtest {
namespace {

class SwipingTest : public InputFixture {
 protected:
  Swiping& MakeSwiping() {
    Swiping& swiping = AddDetector<Swiping>();
    swiping.OnSwipe.Subscribe([this](SwipeDirection direction) { seen.push_back(Name(direction)); });
    swiping.OnTap.Subscribe([this] { seen.push_back("tap"); });
    return swiping;
  }

  // The switch has no default case, so a compiler can warn when an enumerator is missing; the
  // final return covers values outside the four.
  static std::string Name(SwipeDirection direction) {
    switch (direction) {
      case SwipeDirection::Left: return "Left";
      case SwipeDirection::Right: return "Right";
      case SwipeDirection::Up: return "Up";
      case SwipeDirection::Down: return "Down";
    }
    return "?";
  }

  std::vector<std::string> seen;
};

TEST_F(SwipingTest, TouchGesturesOnA1080PixelScreen) {
  struct Case {
    const char* what;
    int finger;
    std::vector<Vector2> path;  // began at the first point, then one point per frame, ended at the last
    float sensitivity;
    std::vector<std::string> expected;
  };
  // The paths are chosen around the minimum distance of 54 pixels. 30 pixels stay a tap and 60
  // make a swipe. The diagonal (40, 40) is about 56.6 long, but both parts of its unit vector are
  // about 0.707, beyond the sensitivity of 0.25, so it matches no direction.
  const Case cases[] = {
      {"right, slightly rising", 0, {{500, 500}, {560, 510}}, 0.25f, {"Right"}},
      {"left", 0, {{500, 500}, {440, 505}}, 0.25f, {"Left"}},
      {"up, recognised while still moving", 0, {{500, 500}, {500, 530}, {505, 600}, {505, 700}}, 0.25f, {"Up"}},
      {"down", 0, {{500, 500}, {498, 420}}, 0.25f, {"Down"}},
      {"diagonal: no swipe, no tap, nothing more", 0, {{500, 500}, {540, 540}, {540, 700}}, 0.25f, {}},
      {"short touch is a tap", 0, {{500, 500}, {530, 500}}, 0.25f, {"tap"}},
      {"second finger ignored", 1, {{500, 500}, {600, 500}}, 0.25f, {}},
      // With s = 0.6 the unit difference (-0.6, -0.8) sits on the bounds of Up exactly.
      {"Up accepts R = -s", 0, {{500, 500}, {560, 580}}, 0.6f, {"Up"}},
      {"Up refuses R = +s", 0, {{500, 500}, {440, 580}}, 0.6f, {}},
  };
  Swiping& swiping = MakeSwiping();
  std::uint64_t frame = world.GetTime().frameCount + 1;
  // The first frame enables the detector, and only then is the minimum distance filled in: 1080 /
  // 20 = 54.
  StepTo(1);
  EXPECT_FLOAT_EQ(swiping.minSwipeDistance, 54.0f) << "screen width / 20, when first enabled";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    swiping.angularSensitivity = c.sensitivity;
    frame = world.GetTime().frameCount + 1;
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      const TouchPhase phase =
          i == 0 ? TouchPhase::Began : (i + 1 == c.path.size() ? TouchPhase::Ended : TouchPhase::Moved);
      script.Touch(frame + i, c.finger, phase, c.path[i]);
    }
    // The last point lies in frame + size - 1, so this runs one idle frame more. It catches a late
    // report and separates the gesture from the next one.
    StepTo(frame + c.path.size());
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(swiping.calculateSwipe) << "every case ends its gesture";
  }
}

TEST_F(SwipingTest, ArrowKeysSwipeInTheOrderLeftRightUpDown) {
  Swiping& swiping = MakeSwiping();
  swiping.useDesktopTestInput = true;
  // Leaves the keys as the only desktop input in this test.
  swiping.debugWithMouse = false;
  // The keys go down in the reverse of the reported order and in the same frame, so the result
  // shows the detector's own order. Space must add nothing.
  script.KeyDown(1, engine::KeyCode::DownArrow)
      .KeyDown(1, engine::KeyCode::UpArrow)
      .KeyDown(1, engine::KeyCode::RightArrow)
      .KeyDown(1, engine::KeyCode::LeftArrow)
      .KeyDown(2, engine::KeyCode::Space);
  StepTo(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Left", "Right", "Up", "Down"}))
      << "one swipe per key that went down, held keys do not repeat";
}

TEST_F(SwipingTest, MouseSwipesAndTapsAsDesktopTestInput) {
  Swiping& swiping = MakeSwiping();
  swiping.useDesktopTestInput = true;
  // After 20 pixels nothing happens, after 80 the swipe is raised while the button is still down,
  // and the release must not add a tap. The next gesture travels only 10 pixels and is a tap.
  script.PointerDown(1, {500, 500}).PointerMove(2, {520, 500}).PointerMove(3, {580, 500}).PointerUp(4, {600, 500});
  script.PointerDown(6, {100, 100}).PointerUp(7, {110, 100});
  // The touch also moves the pointer, yet the expected list holds a single Up.
  script.Touch(9, 0, TouchPhase::Began, {500, 500}).Touch(10, 0, TouchPhase::Moved, {500, 600});
  StepTo(10);
  EXPECT_EQ(seen, (std::vector<std::string>{"Right", "tap", "Up"}))
      << "the finger drives the pointer, which the desktop input follows";
}

}  // namespace
}  // namespace inputtest
