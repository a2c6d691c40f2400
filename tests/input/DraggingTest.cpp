/*
 * Steps a Dragging or a Swerving detector through scripted pointer input and checks the reports it
 * raises frame by frame. In each test a lambda stamps a report with the world's frame count and
 * appends it to a list, which the test indexes once StepTo has run the frames. Dragging raises its
 * event on the detector object, while Swerving's event and its no-input switch are reached through
 * the class. A listener must be subscribed before the frames it is meant to see.
 */
#include "input/Dragging.h"
#include "input/Swerving.h"

#include "InputFixture.h"

#include "engine/render/Screen.h"

#include <vector>

using GameFramework::InputFramework::Dragging;
using GameFramework::InputFramework::Swerving;
using engine::Vector2;

namespace inputtest {
namespace {

struct DragReport {
  std::uint64_t frame;
  Vector2 direction;
  Vector2 delta;
  float magnitude;
  bool isDragging;
};

class DraggingTest : public InputFixture {
 protected:
  // `everyFrame` decides whether frames without a drag raise a report too. The listener is the
  // same either way, so tests read the difference from the length of `reports`.
  Dragging& MakeDragging(bool everyFrame) {
    Dragging& dragging = AddDetector<Dragging>();
    dragging.SetShouldUpdateOnNoInput(everyFrame);
    dragging.OnDragUpdate.Subscribe([this](Vector2 direction, Vector2 delta, float magnitude, bool isDragging) {
      reports.push_back({world.GetTime().frameCount, direction, delta, magnitude, isDragging});
    });
    return dragging;
  }

  std::vector<DragReport> reports;
};

TEST_F(DraggingTest, TheWorkedExampleOnA1080PixelScreen) {
  MakeDragging(false);
  script.PointerDown(1, {500, 300}).PointerMove(2, {540, 300}).PointerMove(3, {540, 300});
  StepTo(3);
  ASSERT_EQ(reports.size(), 2u) << "no report on the press frame";
  EXPECT_EQ(reports[0].frame, 2u);
  EXPECT_EQ(reports[0].direction, Vector2(1, 0)) << "offset 40 capped to the radius 25";
  EXPECT_FLOAT_EQ(reports[0].magnitude, 1.0f);
  // The full range of 30 units is spread over 33 percent of the screen width, 0.33 * 1080 = 356.4
  // pixels, so 40 pixels to the right give about -3.367.
  EXPECT_NEAR(reports[0].delta.x, -40.0f * 30.0f / 356.4f, 1e-4f) << "previous minus current";
  EXPECT_NEAR(reports[0].delta.x, -3.367f, 1e-3f);
  EXPECT_FLOAT_EQ(reports[0].delta.y, 0.0f);
  EXPECT_TRUE(reports[0].isDragging);
  // A finger resting still during a drag still reports every frame.
  EXPECT_EQ(reports[1].delta, Vector2(0, 0));
  // Direction is measured from the press point and not from the previous frame, so it stays (1, 0)
  // while the delta falls to zero.
  EXPECT_EQ(reports[1].direction, reports[0].direction);
  EXPECT_FLOAT_EQ(reports[1].magnitude, 1.0f);
}

TEST_F(DraggingTest, OneReportPerFrameOnlyWhenAskedForEveryFrame) {
  std::vector<DragReport> dragOnly;
  // This detector keeps its default no-input setting. Running beside one that reports every frame,
  // it also shows that the setting belongs to the single detector object.
  Dragging& quiet = AddDetector<Dragging>("Quiet");
  quiet.OnDragUpdate.Subscribe([&](Vector2 direction, Vector2 delta, float magnitude, bool isDragging) {
    dragOnly.push_back({world.GetTime().frameCount, direction, delta, magnitude, isDragging});
  });
  MakeDragging(true);
  script.PointerDown(2, {100, 100}).PointerMove(3, {110, 100}).PointerUp(4, {110, 100});
  StepTo(5);

  ASSERT_EQ(dragOnly.size(), 1u) << "nothing on the press, release or idle frames";
  EXPECT_EQ(dragOnly[0].frame, 3u);
  EXPECT_TRUE(dragOnly[0].isDragging);

  const bool expectedDragging[] = {false, false, true, false, false};  // idle, press, drag, release, idle
  ASSERT_EQ(reports.size(), std::size(expectedDragging)) << "exactly one report per frame";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(reports[i].frame, i + 1);
    EXPECT_EQ(reports[i].isDragging, expectedDragging[i]);
    if (!expectedDragging[i]) {
      EXPECT_EQ(reports[i].direction, Vector2(0, 0));
      EXPECT_EQ(reports[i].delta, Vector2(0, 0));
      EXPECT_EQ(reports[i].magnitude, 0.0f);
    }
  }
}

TEST_F(DraggingTest, PressAndReleaseInOneFrameLeaveNoDragBehind) {
  Dragging& dragging = MakeDragging(true);
  // The moves in frames 2 and 3 come with no press held, so they must count as idle frames even
  // though the pointer travels 200 pixels.
  script.PointerDown(1, {100, 100}).PointerUp(1, {100, 100}).PointerMove(2, {300, 100}).PointerMove(3, {320, 100});
  StepTo(3);
  EXPECT_FALSE(dragging.pressed);
  ASSERT_EQ(reports.size(), 3u);
  for (const DragReport& report : reports) EXPECT_FALSE(report.isDragging) << "frame " << report.frame;

  // A release and a new press in one frame start the new drag at once.
  script.PointerDown(4, {100, 100}).PointerUp(6, {100, 100}).PointerDown(6, {200, 200}).PointerMove(7, {210, 200});
  // Frame 6 holds both the release and the new press. The move in frame 7 is (10, 0) from the new
  // press point; from the old one it would be (110, 100), which is not a horizontal direction.
  StepTo(7);
  EXPECT_TRUE(dragging.pressed);
  EXPECT_TRUE(reports.back().isDragging);
  EXPECT_EQ(reports.back().direction, Vector2(1, 0)) << "measured from the new press point";
}

TEST_F(DraggingTest, ZeroDivisorsKeepTheRatioAndGiveNoStrength) {
  Dragging& dragging = MakeDragging(false);
  script.PointerDown(1, {100, 100}).PointerMove(2, {110, 100}).PointerMove(3, {120, 100});
  StepTo(1);
  const float ratio = dragging.deviceSpecificPixelToModRatio;
  EXPECT_NEAR(ratio, 30.0f / 356.4f, 1e-6f);
  // Both values are zeroed only after frame 1 has filled in the ratio, so frame 2 meets a zero
  // divisor for the ratio and another for the strength.
  dragging.fullSwerveScreenWidthPercentage = 0.0f;
  dragging.inputRegionPixelRadius = 0.0f;
  StepTo(2);
  EXPECT_EQ(dragging.deviceSpecificPixelToModRatio, ratio) << "a percentage of 0 keeps the previous ratio";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].magnitude, 0.0f);
  EXPECT_EQ(reports[0].direction, Vector2(0, 0));
  EXPECT_NEAR(reports[0].delta.x, -10.0f * ratio, 1e-5f);

  // A new screen width counts from the next frame on.
  engine::Screen::SetResolution(540, 960);
  StepTo(3);
  EXPECT_NEAR(reports[1].delta.x, -10.0f * ratio, 1e-5f) << "percentage 0 still keeps the old ratio";
  dragging.fullSwerveScreenWidthPercentage = 33.0f;
  script.PointerMove(4, {130, 100});
  StepTo(4);
  // 33 percent of 540 is 178.2 pixels, so 10 pixels now give about -1.684, twice the -0.842 of the
  // wider screen.
  EXPECT_NEAR(reports[2].delta.x, -10.0f * 30.0f / (0.33f * 540.0f), 1e-4f);
}

class SwervingTest : public InputFixture {
 protected:
  struct SwerveReport {
    std::uint64_t frame;
    float normalized;
    float pixels;
    bool isSwerving;
  };
  // The event is not tied to one detector object, so the caller holds the returned connection for
  // as long as it wants reports.
  engine::ScopedConnection Listen() {
    return Swerving::OnSwerveUpdate().Subscribe([this](float normalized, float pixels, bool isSwerving) {
      reports.push_back({world.GetTime().frameCount, normalized, pixels, isSwerving});
    });
  }
  std::vector<SwerveReport> reports;
};

TEST_F(SwervingTest, ReportsMovementInUnitsAndTravelInPixels) {
  AddDetector<Swerving>();
  engine::ScopedConnection connection = Listen();
  script.PointerDown(1, {400, 300}).PointerMove(2, {500, 300}).PointerMove(3, {600, 300}).PointerUp(4, {600, 300});
  StepTo(5);
  ASSERT_EQ(reports.size(), 3u) << "the release frame raises nothing without no-input reports";
  EXPECT_TRUE(reports[0].isSwerving) << "the press frame";
  EXPECT_EQ(reports[0].normalized, 0.0f);
  // The sign differs from the pixel travel: movement to the right is positive here, 100 * 30 /
  // 356.4, while the travel checked next is negative.
  EXPECT_NEAR(reports[1].normalized, 8.418f, 1e-3f) << "100 pixels right in one frame";
  EXPECT_FLOAT_EQ(reports[2].pixels, -200.0f) << "200 pixels right in total";

  // The next press reports the factors as the last release left them.
  Swerving::SetShouldUpdateOnNoInput(true);
  script.PointerDown(6, {10, 10});
  // Frame 6 is the press itself. Zero in both factors shows that the release in frame 4 cleared
  // the -200 pixels of the first gesture.
  StepTo(6);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports.back().frame, 6u);
  EXPECT_TRUE(reports.back().isSwerving);
  EXPECT_EQ(reports.back().normalized, 0.0f);
  EXPECT_EQ(reports.back().pixels, 0.0f);
}

}  // namespace
}  // namespace inputtest
