/*
 * Scripts input events by frame number and checks what the static input queries answer after each
 * step. A step makes one frame, so the first step applies the events of frame 1. The tests cover
 * how long edges last, how touches age and drive the pointer, and what happens to late or invalid
 * requests.
 */
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  World world;
  // Declared after world, since its initializer installs the script there; the reference is good
  // only while that source stays in place.
  ScriptedInput& script = world.Input().SetSource<ScriptedInput>();
};

struct PointerFrame {
  bool down, held, up;
  Vector2 position;
};

TEST_F(InputTest, PointerDownAndUpEachLastExactlyOneFrame) {
  script.PointerDown(2, {100, 200}).PointerMove(3, {150, 250}).PointerUp(4, {160, 260});
  // Index 0 is frame 1, before any event. The last row has no event either and shows that the up
  // edge is gone while the position stays at {160, 260}.
  const PointerFrame expected[] = {
      {false, false, false, {0, 0}},     {true, true, false, {100, 200}},  {false, true, false, {150, 250}},
      {false, false, true, {160, 260}},  {false, false, false, {160, 260}},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    world.Step(0.02f);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Input::GetMouseButtonDown(0), expected[i].down);
    EXPECT_EQ(Input::GetMouseButton(0), expected[i].held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), expected[i].up);
    // The pointer position is reported as a Vector3 with z at 0.
    EXPECT_EQ(Input::MousePosition(), Vector3(expected[i].position, 0.0f));
    EXPECT_FALSE(Input::GetMouseButtonDown(1) || Input::GetMouseButton(1)) << "only button 0 exists";
  }
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBothEdges) {
  // The press must not be lost though the button is already up again when the frame is read: both
  // edges show, held does not.
  script.PointerDown(1, {10, 10}).PointerUp(1, {10, 10});
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A frame without events, which must clear both edges.
  world.Step(0.02f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchSequenceAgesPhasesAndDrivesThePointerFromTheFirstFinger) {
  // Finger 0 lives from frame 1 to 4. Finger 1 joins in frame 2 and is never lifted, so it remains
  // after the first has gone.
  script.Touch(1, 0, TouchPhase::Began, {500, 500})
      .Touch(2, 1, TouchPhase::Began, {900, 100})
      .Touch(3, 0, TouchPhase::Moved, {560, 510})
      .Touch(4, 0, TouchPhase::Ended, {570, 515});

  world.Step(0.02f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector3(500, 500, 0));

  world.Step(0.02f);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a finger without news stays down, unmoved";
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger does not press the pointer again";

  world.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position of the frame before: 560 - 500 and 510 - 500.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(60, 10));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // The pointer follows finger 0 and is not drawn to finger 1 at {900, 100}.
  EXPECT_EQ(Input::MousePosition(), Vector3(560, 510, 0));

  world.Step(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // 570 - 560 and 515 - 510; the total since the touch began would be {70, 15}.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5)) << "the movement of this frame only";
  // The pointer goes up with the finger that pressed it, although finger 1 is still down.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  world.Step(0.02f);
  ASSERT_EQ(Input::TouchCount(), 1) << "an ended touch is reported for one frame only";
  // Finger 1 has moved from index 1 to 0: an index holds for one frame, while the finger id stays
  // with the finger.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, KeyDownLastsOneFrameWhileTheKeyStaysHeld) {
  script.KeyDown(2, KeyCode::LeftArrow).KeyUp(4, KeyCode::LeftArrow);
  // One entry per frame, starting with frame 1. The key counts as held in the frame it goes down,
  // but no longer in the frame it comes up.
  const bool down[] = {false, true, false, false};
  const bool held[] = {false, true, true, false};
  const bool up[] = {false, false, false, true};
  for (int i = 0; i < 4; ++i) {
    world.Step(0.02f);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftArrow), down[i]);
    EXPECT_EQ(Input::GetKey(KeyCode::LeftArrow), held[i]);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftArrow), up[i]);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
  }
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Count)) << "not a key";
}

TEST_F(InputTest, ScriptAppliesEventsByFrameWhateverTheOrderOfQueueing) {
  // Queued in descending frame order, so the script cannot simply apply events in the order they
  // came.
  script.KeyDown(3, KeyCode::A).KeyDown(2, KeyCode::D).KeyDown(1, KeyCode::B);
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  EXPECT_FALSE(Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::D));
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));

  script.KeyDown(1, KeyCode::C);  // frame 1 is over: applies on the next frame
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  // A was queued for frame 3, which is this one, so it goes down together with the late C.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  // Every event has been applied, including the late one, which was neither dropped nor left
  // waiting.
  EXPECT_EQ(script.PendingCount(), 0u);
}

TEST_F(InputTest, MisuseIsLoggedAndChangesNothing) {
  Debug::Clear();
  world.Step(0.02f);
  // No touch exists, so the query answers with a placeholder whose finger id is -1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  // The log was cleared above, so this single entry comes from the failed query.
  EXPECT_EQ(Debug::Entries().size(), 1u);
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);

  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  // A zero width is refused with an error, and the width in force stays.
  Screen::SetResolution(0, 800);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
  Screen::SetResolution(1920, 1080);
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
}

}  // namespace
