/*
 * Tests the text form of recorded input from both sides: reading it, with exact error positions,
 * and writing it from a live session that is then replayed. In the round trip a scripted source
 * feeds the recorder, the recording goes through text, and a second world replays it. Both worlds
 * are described as text after every step, and the descriptions must agree frame by frame. Failed
 * reads must leave the caller's recording as it was.
 */
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Everything a frame's input queries can answer, as text, so that a mismatch shows what differs.
std::string Describe(const InputState& state) {
  std::string out = "screen " + std::to_string(state.ScreenWidth()) + "x" + std::to_string(state.ScreenHeight());
  for (int i = 0; i < state.TouchCount(); ++i) {
    const Touch& touch = *state.GetTouch(i);
    out += " | touch " + std::to_string(touch.fingerId) + " phase " + std::to_string(static_cast<int>(touch.phase)) +
           " at " + ToString(touch.position) + " moved " + ToString(touch.deltaPosition);
  }
  // D, H and U mark down, held and up; a dash holds the place of a flag that is not set, so "D-U"
  // is a press and release within one frame.
  out += " | pointer " + std::string(state.PointerDown() ? "D" : "-") + (state.PointerHeld() ? "H" : "-") +
         (state.PointerUp() ? "U" : "-") + " at " + ToString(state.PointerPosition()) + " finger " +
         std::to_string(state.PointerFingerId());
  // Starts at 1, leaving out key code 0.
  for (std::size_t k = 1; k < kKeyCount; ++k) {
    const auto key = static_cast<KeyCode>(k);
    // Idle keys are left out, so a mismatch is not buried under the whole keyboard.
    if (state.KeyDown(key) || state.KeyHeld(key) || state.KeyUp(key)) {
      out += " | " + std::string(InputRecording::KeyName(key)) + (state.KeyDown(key) ? " D" : " -") +
             (state.KeyHeld(key) ? "H" : "-") + (state.KeyUp(key) ? "U" : "-");
    }
  }
  return out;
}

std::vector<std::string> RunFrames(World& world, int frames) {
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    // The step comes first, so entry 0 describes the input of frame 1.
    world.Step(0.02f);
    seen.push_back(Describe(world.Input().State()));
  }
  return seen;
}

TEST(InputRecordingTest, ReadsTheDocumentedExample) {
  const char* text =
      "# a drag, then the left arrow\n"
      "screen 1080 1920\n"
      "1 touch 0 began 500 300\n"
      "\n"
      "2 touch 0 moved 540.5 300   down 1 2\n"
      "5 key LeftArrow keyup LeftArrow\n";
  InputRecording recording;
  InputRecording::Error error;
  // Asserted, since the checks below index into the events.
  ASSERT_TRUE(InputRecording::Parse(text, recording, error)) << error.ToString();
  ASSERT_TRUE(recording.screen.has_value());
  EXPECT_EQ(*recording.screen, (InputRecording::ScreenSize{1080, 1920}));
  // Three lines yield five events: frame 2 holds a touch and a pointer press, frame 5 a key press
  // and a release. The comment, the blank line and the screen line add none.
  ASSERT_EQ(recording.events.size(), 5u);
  EXPECT_EQ(recording.events[1].frame, 2u);
  EXPECT_EQ(recording.events[1].kind, InputEventKind::Touch);
  EXPECT_EQ(recording.events[1].phase, TouchPhase::Moved);
  EXPECT_EQ(recording.events[1].position, Vector2(540.5f, 300.0f));
  EXPECT_EQ(recording.events[2].kind, InputEventKind::PointerDown) << "events of a line keep their order";
  EXPECT_EQ(recording.events[4].kind, InputEventKind::KeyUp);
  EXPECT_EQ(recording.events[4].key, KeyCode::LeftArrow);
}

TEST(InputRecordingTest, MalformedLineIsRejectedWithItsLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* says;
  };
  // Columns count from 1 and point at the word in error: in "1 touch 0 begun 10 10" the phase
  // starts at column 11. A missing word is reported just past the end, so "5" gives column 2.
  // Errors about the line as a whole, such as a repeated frame or a zero screen height, point at
  // its start.
  const Case cases[] = {
      {"1 touch 0 begun 10 10", 1, 11, "touch phase"},
      {"screen 1080 1920\n1 down 5 5\n2 down x 5", 3, 8, "x position"},
      {"1 down 5 5\n1 up 5 5", 2, 1, "does not come after frame 1"},
      {"# comment\n\n3 key LeftArow", 3, 7, "key name"},
      {"1 touch 0 began 10", 1, 19, "end of the line"},
      {"2 jump 1 1", 1, 3, "expected an event"},
      {"5", 1, 2, "expected an event"},
      {"0 down 1 1", 1, 1, "start at 1"},
      {"-1 down 1 1", 1, 1, "frame number"},
      {"1 touch -1 began 1 1", 1, 9, "finger id"},
      {"1 move nan 1", 1, 8, "finite"},
      {"1 down 1 1\nscreen 10 10", 2, 1, "before the first frame"},
      {"screen 1080 0", 1, 1, "positive"},
      {"screen 1080 1920 60", 1, 18, "unexpected text"},
      {"1 key A\n  2147483648 key A", 2, 3, "a frame number of at most 2147483647"},
      {"18446744073709551616 key A", 1, 1, "frame number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputRecording recording;
    // A marker event put in beforehand, to show that a failed parse neither clears nor extends the
    // recording.
    recording.events.push_back({.frame = 9, .kind = InputEventKind::KeyDown, .key = KeyCode::A});
    InputRecording::Error error;
    EXPECT_FALSE(InputRecording::Parse(c.text, recording, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    const std::string where = "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(error.ToString().rfind(where, 0), 0u);
    ASSERT_EQ(recording.events.size(), 1u) << "nothing of a malformed recording is applied";
    EXPECT_EQ(recording.events[0].frame, 9u);
    EXPECT_FALSE(recording.screen.has_value());
  }
}

TEST(InputRecordingTest, LastFrameARunCanReachIsRead) {
  InputRecording recording;
  InputRecording::Error error;
  // The largest value of a signed 32-bit integer; one more is refused in the table of malformed
  // lines.
  ASSERT_TRUE(InputRecording::Parse("2147483647 key A", recording, error)) << error.ToString();
  EXPECT_EQ(recording.events.at(0).frame, 2147483647u);
}

TEST(InputRecordingTest, UnreadableFileFailsWithItsReason) {
  const std::string directory = ::testing::TempDir();
  const std::string missing = directory + "/no-such-recording.txt";
  const struct {
    std::string path;
    // These are the system's own error texts, in the wording used on Linux.
    const char* reason;
  } cases[] = {{directory, "Is a directory"}, {missing, "No such file or directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    InputRecording recording;
    recording.events.push_back({.frame = 9, .kind = InputEventKind::KeyDown, .key = KeyCode::A});
    InputRecording::Error error;
    EXPECT_FALSE(InputRecording::Load(c.path, recording, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "cannot read the input recording " + c.path + ": " + c.reason);
    EXPECT_EQ(recording.events.size(), 1u);
  }
}

TEST(InputRecordingTest, RecordedSessionReplaysTheSameInputEveryFrame) {
  // The last scripted event is on frame 12, so two quiet frames follow and would show input that
  // fails to end.
  constexpr int kFrames = 14;
  // These outlive the recording world, which is gone before the replay starts.
  std::vector<std::string> recorded;
  std::string text;
  {
    World world;
    // The replaying world is never given this size directly, so its descriptions match only if the
    // recording carries it.
    world.Input().State().SetScreenSize(720, 1280);
    // The recorder takes over the scripted source and wraps it. The script is then reached through
    // Inner, and the cast relies on the type passed here.
    auto& recorder = world.Input().SetSource<InputRecorder>(std::make_unique<ScriptedInput>());
    auto& script = *static_cast<ScriptedInput*>(recorder.Inner());
    // The script packs several events into one frame wherever order matters: two moves, a finger
    // that begins and ends, a key released and pressed again. The fractional 540.25 has to survive
    // the trip through text.
    script.Touch(1, 0, TouchPhase::Began, {500, 300})
        .Touch(2, 0, TouchPhase::Moved, {520, 300})
        .Touch(2, 0, TouchPhase::Moved, {540.25f, 310})  // two moves in one frame
        .Touch(3, 1, TouchPhase::Began, {100, 100})
        .Touch(3, 1, TouchPhase::Moved, {110, 90})  // a second finger begins and moves in one frame
        .Touch(4, 0, TouchPhase::Ended, {545, 312})
        .Touch(5, 1, TouchPhase::Canceled, {110, 90})
        .Touch(6, 2, TouchPhase::Began, {10, 20})  // began and ended in one frame
        .Touch(6, 2, TouchPhase::Ended, {15, 25})
        .PointerDown(8, {1, 2})  // the mouse: press and release in one frame
        .PointerUp(8, {3, 4})
        .PointerDown(9, {30, 40})
        .PointerMove(10, {35, 45})
        .PointerUp(11, {36, 46})
        .PointerDown(11, {37, 47})  // released and pressed again in one frame
        .PointerUp(12, {38, 48})
        .KeyDown(2, KeyCode::LeftArrow)
        .KeyUp(4, KeyCode::LeftArrow)
        .KeyDown(5, KeyCode::Space)
        .KeyUp(5, KeyCode::Space)
        .KeyDown(6, KeyCode::A)
        .KeyUp(9, KeyCode::A)
        .KeyDown(9, KeyCode::A);
    recorded = RunFrames(world, kFrames);
    // Taken after the last frame, when everything scripted has passed through the recorder.
    text = recorder.Recording().ToText();
  }

  InputRecording recording;
  InputRecording::Error error;
  ASSERT_TRUE(InputRecording::Parse(text, recording, error)) << error.ToString() << "\n" << text;
  World world;
  // The state is passed along with the source, as the screen size belongs to it and not to the
  // events.
  recording.ReplayInto(world.Input().SetSource<ScriptedInput>(), world.Input().State());
  EXPECT_EQ(RunFrames(world, kFrames), recorded) << text;
}

}  // namespace
