// SDL events as engine input, and the app's frame loop.

#include "DesktopFixture.h"

#include "desktop/WindowInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Screen.h"
#include "engine/input/ScriptedInput.h"

#include <cstdio>
#include <filesystem>

namespace desktop::testing {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Feeds synthetic SDL mouse, finger and key events to the app and checks the engine input that the
// next frame shows. The fixture's helpers fill in one SDL event each and queue it; app->Frame()
// then consumes the batch and steps the world. Assertions read both the static engine::Input and
// the world's own input state, where touches are found by finger id. Later tests cover the frame
// loop itself, and the last one records a session and replays it in a second world without a
// window. SDL counts y from the top and the engine from the bottom, so expected positions are
// flipped.
class WindowInputTest : public DesktopTest {
 protected:
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // Coordinates are window pixels from the top-left corner; type and state are set from the same
  // flag so that they agree.
  void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = app->GetWindow().Id();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  void MouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = app->GetWindow().Id();
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, not as
  // pixels.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }
  void Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = app->GetWindow().Id();
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    Push(event);
  }

  const engine::InputState& State() { return world.Input().State(); }
  // Searches by id because a touch's index need not equal its finger id. Gives null when that
  // finger has no touch, so check before dereferencing.
  const engine::Touch* TouchOf(int finger) {
    for (int i = 0; i < State().TouchCount(); ++i) {
      if (State().GetTouch(i)->fingerId == finger) return State().GetTouch(i);
    }
    return nullptr;
  }
};

TEST_F(WindowInputTest, MouseIsThePointerAndFingerZeroWithYUp) {
  MouseButton(true, 30, 50);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(30, kHeight - 50, 0));
  EXPECT_EQ(State().PointerFingerId(), 0) << "the pointer follows finger 0, so a click is one press";
  ASSERT_NE(TouchOf(0), nullptr);
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
  EXPECT_EQ(TouchOf(0)->position, Vector2(30, kHeight - 50));

  MouseMotion(70, 40, SDL_BUTTON_LMASK);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
  // From (30, 50) to (70, 40) is 40 to the right and 10 up the window, so y comes out as +10 once
  // flipped.
  EXPECT_EQ(TouchOf(0)->deltaPosition, Vector2(40, 10));

  MouseButton(false, 70, 40);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
  // The ended touch is reported for one frame and is gone in the next.
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(State().TouchCount(), 0);
}

// Press and release arrive in one batch, so a quick click must set both edges in the same frame
// instead of cancelling out. The touch then shows its last phase, Ended, and the next frame clears
// both edges.
TEST_F(WindowInputTest, EventsBetweenFramesAllCountForTheNextFrame) {
  MouseButton(true, 10, 10);
  MouseButton(false, 12, 10);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
  ASSERT_TRUE(app->Frame());
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(WindowInputTest, OtherButtonsAndHoveringAreNoTouch) {
  MouseButton(true, 30, 50, SDL_BUTTON_RIGHT);
  // No button is held in this motion, so the pointer moves without starting a touch.
  MouseMotion(80, 60, 0);
  ASSERT_TRUE(app->Frame());
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(80, kHeight - 60, 0));
  EXPECT_EQ(State().TouchCount(), 0);
}

TEST_F(WindowInputTest, TouchFingersTakeTheLowestFreeIds) {
  // SDL's ids 77 and 5 become 0 and 1 in order of arrival. A height of 0.75 from the top is 0.25
  // from the bottom.
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  ASSERT_TRUE(app->Frame());
  ASSERT_EQ(State().TouchCount(), 2);
  EXPECT_EQ(TouchOf(0)->position, Vector2(kWidth * 0.25f, kHeight * 0.25f));
  EXPECT_EQ(TouchOf(1)->position, Vector2(kWidth * 0.5f, kHeight * 0.5f));
  // The first finger drives the pointer, as on a phone.
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(State().PointerFingerId(), 0);

  // The lift gets a frame of its own, so finger 0 is seen as Ended before its id is handed out
  // again.
  Finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
  // A new finger takes the freed id; the held one keeps its own.
  Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f);
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
  EXPECT_EQ(TouchOf(0)->position, Vector2(kWidth * 0.1f, kHeight * 0.9f));
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);

  // With finger 0 held by a touch, the mouse is the pointer alone.
  Finger(SDL_FINGERUP, 5, 0.6f, 0.5f);
  // Finger 5 is gone but the finger numbered 9 by SDL still holds id 0. The click must not move
  // that touch or change its phase.
  MouseButton(true, 30, 50);
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(TouchOf(0)->position, Vector2(kWidth * 0.1f, kHeight * 0.9f));
}

TEST_F(WindowInputTest, TouchesReportedAsAMouseAreNotCountedTwice) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks mouse events it makes up from touches with this id; the finger events already tell
  // of the same contact.
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.button = SDL_BUTTON_LEFT;
  Push(event);
  ASSERT_TRUE(app->Frame());
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(State().TouchCount(), 0);
}

TEST_F(WindowInputTest, KeysAreEngineKeysWithoutAutoRepeat) {
  Key(true, SDLK_LEFT);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::LeftArrow));

  // A repeat must neither raise the down edge again nor drop the held state.
  Key(true, SDLK_LEFT, true);
  ASSERT_TRUE(app->Frame());
  EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::LeftArrow));

  Key(false, SDLK_LEFT);
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::LeftArrow));
  // In the frame of the release the up edge is set while the key already reads as not held.
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::LeftArrow));
}

TEST(WindowInputKeys, SdlKeysMapToEngineKeys) {
  // Letters and digits are tested at both ends of their ranges. F1 and the keypad's 5 have no
  // engine key and must give None.
  const std::pair<SDL_Keycode, KeyCode> table[] = {
      {SDLK_LEFT, KeyCode::LeftArrow},   {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow},   {SDLK_a, KeyCode::A},              {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},         {SDLK_9, KeyCode::Alpha9},         {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},    {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RALT, KeyCode::RightAlt},    {SDLK_F1, KeyCode::None},          {SDLK_KP_5, KeyCode::None},
  };
  for (const auto& [sdl, engineKey] : table) {
    EXPECT_EQ(WindowInput::KeyFor(sdl), engineKey) << SDL_GetKeyName(sdl);
  }
}

// The step is a fixed 1/60 s however long the frame took, so headless runs are repeatable.
TEST_F(DesktopTest, EachFrameStepsTheWorldByTheHeadlessDelta) {
  ASSERT_TRUE(app->Frame());
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(world.GetTime().frameCount, 2u);
  EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 1.0f / 60.0f);
  EXPECT_EQ(engine::Screen::Width(), kWidth);
  EXPECT_EQ(engine::Screen::Height(), kHeight);
}

// The quit event waits in the queue before Run starts, so none of the 100 allowed frames steps the
// world. Frame keeps returning false afterwards.
TEST_F(DesktopTest, ClosingTheWindowEndsTheRunWithoutAnotherStep) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  app->Run(100);
  EXPECT_EQ(world.GetTime().frameCount, 0u);
  EXPECT_FALSE(app->Frame());
}

TEST_F(DesktopTest, RunStopsAfterTheGivenFrames) {
  app->Run(5);
  EXPECT_EQ(world.GetTime().frameCount, 5u);
}

TEST(DesktopRecording, RecordedSessionReplaysHeadlessWithTheSamePointer) {
  // This test has no fixture, so it picks the offscreen video driver itself before creating the
  // app.
  ASSERT_TRUE(UseOffscreenDriver());
  const std::string path = ::testing::TempDir() + "desktop-session.rec";
  {
    engine::World world;
    App app(world, DesktopTest::Options(path));
    ASSERT_TRUE(app.IsOpen());
    // An idle frame comes first so that the replay has to keep the timing of the press, not just
    // its place.
    ASSERT_TRUE(app.Frame());
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = app.GetWindow().Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 40;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    ASSERT_TRUE(app.Frame());
    // Only the type changes; the button and the position carry over from the press.
    event.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    ASSERT_TRUE(app.Frame());
  }

  engine::InputRecording recording;
  engine::InputRecording::Error error;
  ASSERT_TRUE(engine::InputRecording::Load(path, recording, error)) << error.ToString();
  // The session is in memory by now, so the file can go before later assertions have a chance to
  // end the test.
  std::filesystem::remove(path);
  ASSERT_TRUE(recording.screen.has_value());
  EXPECT_EQ(*recording.screen, (engine::InputRecording::ScreenSize{DesktopTest::kWidth, DesktopTest::kHeight}));

  engine::World replay;
  // The scripted source takes the place of live events in a fresh world. One step stands for one
  // recorded frame: idle, press, release.
  recording.ReplayInto(replay.Input().SetSource<engine::ScriptedInput>(), replay.Input().State());
  replay.Step(1.0f / 60.0f);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  replay.Step(1.0f / 60.0f);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(100, DesktopTest::kHeight - 40, 0));
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
  replay.Step(1.0f / 60.0f);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace desktop::testing
