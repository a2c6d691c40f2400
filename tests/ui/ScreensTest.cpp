/*
 * Drives the game's screens through their button handlers and checks which canvases are shown,
 * what their texts say, what is logged and which scene is active. Every test boots a level first;
 * changes to its setup go into the customize hook, the start level or the loop flag before that
 * boot. Button handlers act at once on canvases, while scene loads and timed routines need further
 * frames, so the tests step between a press and those checks. Time scale, game state and the log
 * are read through static calls.
 */
#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "flow/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using flowtest::GameCanvas;
using flowtest::LevelBuild;
using GameFramework::GameManager;
using namespace GameFramework::UI;
using ::testing::ElementsAre;

class ScreensTest : public flowtest::LevelFixture {
 protected:
  engine::AudioSource& Tick() const { return *Canvas(GameCanvas::LevelComplete).GetComponent<engine::AudioSource>(); }
  LevelCompleteCanvas& Complete() const { return Screen<LevelCompleteCanvas>(GameCanvas::LevelComplete); }
  // The pair holds the kill text first and the score text second, and copies both strings, so a
  // saved pair keeps its reading while the count-up goes on.
  std::pair<std::string, std::string> Texts() const {
    return {LevelCompleteText("Kills").text, LevelCompleteText("Score").text};
  }
};

class MenuTransitionTest : public ScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuTransitionTest, MenuLeavesOneSecondPerPlayingClip) {
  const int clips = GetParam();
  customize = [clips](LevelBuild& build) {
    // The clips are default-constructed, as only their number matters here: none gives the
    // shortest wait, one gives a wait of a second.
    build.animator->SetCurrentClips(0, std::vector<engine::AnimationClip>(static_cast<std::size_t>(clips)));
  };
  Boot();
  TapStart();
  EXPECT_EQ(engine::Debug::Entries().back().text, "Starting Game.") << "at once";
  EXPECT_TRUE(GameManager::IsGameRunning());
  EXPECT_TRUE(UI().GetComponent<engine::Animator>()->GetTrigger("Start Game"));

  // Even with no clip the menu stays for one frame. Otherwise the seconds are divided by the frame
  // length and rounded, because a float quotient just below a whole number would lose a frame in a
  // plain cast. At 0.02 seconds a frame, one clip would give 50: still shown after 49 steps, gone
  // after the next.
  const int framesToWait = clips == 0 ? 1 : static_cast<int>(std::lround(clips / kFrame));
  Step(framesToWait - 1);
  EXPECT_TRUE(Shown(GameCanvas::Menu)) << "one frame early";
  Step();
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::LevelNumber, GameCanvas::HUD, GameCanvas::Debug));
}

INSTANTIATE_TEST_SUITE_P(Clips, MenuTransitionTest, ::testing::Values(0, 1));

TEST_F(ScreensTest, TransitionWithoutDebugAndHudOnlyHidesTheMenu) {
  customize = [](LevelBuild& build) {
    // Switching both options off removes HUD and Debug from the canvases that the start of the
    // game would otherwise bring up, leaving the level number alone.
    build.uiManager->turnOffDebugging = true;
    build.uiManager->needsHUD = false;
  };
  Boot();
  Screen<MenuCanvas>(GameCanvas::Menu).OnTapToStartPressed();
  StepSeconds(1.0f);
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::LevelNumber));
}

TEST_F(ScreensTest, MenuWaitsOnGameTimeSoAPauseHoldsIt) {
  Boot();
  Screen<MenuCanvas>(GameCanvas::Menu).OnTapToStartPressed();
  GameManager::PauseGame();
  // Two seconds are longer than the menu's whole wait, so a wait on real time would have ended
  // here. After the resume, one second of game time is enough to hide it.
  StepSeconds(2.0f);
  EXPECT_TRUE(Shown(GameCanvas::Menu));
  GameManager::ResumeGame();
  StepSeconds(1.0f);
  EXPECT_FALSE(Shown(GameCanvas::Menu));
}

TEST_F(ScreensTest, TogglesSwapTheirIcons) {
  Boot();
  auto& menu = Screen<MenuCanvas>(GameCanvas::Menu);
  // Looks the icon up by name under the menu canvas and reads the icon's own active flag, so the
  // answer does not depend on whether the canvas is shown.
  const auto shown = [&](const char* icon) { return Canvas(GameCanvas::Menu).GetTransform().Find(icon)->Owner().ActiveSelf(); };
  menu.OnSoundButtonPressed();
  EXPECT_FALSE(menu.soundOn);
  EXPECT_FALSE(shown("SoundOn"));
  EXPECT_TRUE(shown("SoundOff"));
  EXPECT_TRUE(menu.hapticsOn) << "the other toggle stays";
  menu.OnSoundButtonPressed();
  EXPECT_TRUE(menu.soundOn);
  EXPECT_TRUE(shown("SoundOn"));
  EXPECT_FALSE(shown("SoundOff"));
  menu.OnHapticsButtonPressed();
  EXPECT_FALSE(shown("HapticsOn"));
  EXPECT_TRUE(shown("HapticsOff"));
}

TEST_F(ScreensTest, LevelNumberShowsTheLevelPlayersSee) {
  // Start levels count from zero, while the label counts from one: index 1 reads as "Level 2".
  startLevel = 1;
  Boot();
  EXPECT_EQ(Canvas(GameCanvas::LevelNumber).GetTransform().Find("Label")->Owner().GetComponent<engine::Text>()->text,
            "Level 2");
}

// The first kill is counted inside Show itself, so the reading taken before any step is already 1
// and 100. Each quarter second adds one kill and 100 points, up to 4 and 400, and the fifth
// reading shows that the count then stops.
TEST_F(ScreensTest, KillCountUpCountsTextsAndRaisesThePitch) {
  Boot();
  GameManager::StartGame();
  UI().LevelCompleted();
  Complete().Show(4);
  std::vector<std::pair<std::string, std::string>> seen{Texts()};
  for (int step = 0; step < 4; ++step) {
    StepSeconds(0.25f);
    seen.push_back(Texts());
  }
  using Texts_ = std::pair<std::string, std::string>;
  EXPECT_THAT(seen, ElementsAre(Texts_{"1", "100"}, Texts_{"2", "200"}, Texts_{"3", "300"}, Texts_{"4", "400"},
                                Texts_{"4", "400"}));
  EXPECT_EQ(Tick().PlayLog().size(), 4u);
  // Each of the four counted kills multiplies the pitch by 1.5, starting from 1: 1.5, 2.25, 3.375,
  // 5.0625.
  EXPECT_FLOAT_EQ(Tick().pitch, std::pow(1.5f, 4.0f));
  EXPECT_EQ(Complete().KillCount(), 4);
  EXPECT_FALSE(engine::Debug::Contains("4")) << "Show does not log through the property";
}

TEST_F(ScreensTest, ZeroKillsShowZeroesAndPlayNothing) {
  Boot();
  // The canvas is made active first, so the silence comes from the zero count and not from an
  // inactive screen. The pitch keeps its starting value of 1.
  UI().LevelCompleted();
  Complete().Show(0);
  StepSeconds(0.5f);
  EXPECT_EQ(Texts(), std::make_pair(std::string("0"), std::string("0")));
  EXPECT_TRUE(Tick().PlayLog().empty());
  EXPECT_FLOAT_EQ(Tick().pitch, 1.0f);
}

TEST_F(ScreensTest, CountUpSkipsAMissingScoreText) {
  customize = [](LevelBuild& build) {
    // Only the canvas's reference is cleared; the text object itself remains. That is why the test
    // can still write "untouched" to it and later see that the count-up left it alone, while kills
    // and ticks go on to 2.
    build.ui->GetTransform().Find("LevelComplete")->Owner().GetComponent<LevelCompleteCanvas>()->scoreText.Reset();
  };
  Boot();
  GameManager::StartGame();
  UI().LevelCompleted();
  LevelCompleteText("Score").text = "untouched";
  Complete().Show(2);
  StepSeconds(0.25f);
  EXPECT_EQ(Texts(), std::make_pair(std::string("2"), std::string("untouched")));
  EXPECT_EQ(Tick().PlayLog().size(), 2u);
}

TEST_F(ScreensTest, CountUpOnAnInactiveCanvasOnlyResetsTheTexts) {
  Boot();
  // The level has not been completed, so this canvas is still inactive. The 9 is planted so that a
  // reset to 0 can be told from a text that was never written.
  LevelCompleteText("Kills").text = "9";
  Complete().Show(3);
  StepSeconds(1.0f);
  EXPECT_EQ(Texts(), std::make_pair(std::string("0"), std::string("0")));
  EXPECT_TRUE(Tick().PlayLog().empty());
  EXPECT_FALSE(engine::Debug::Contains("Routine couldn't be started because the object 'LevelComplete' is inactive."));
}

TEST_F(ScreensTest, KillCountPropertyLogsTheNewValue) {
  Boot();
  Complete().SetKillCount(7);
  EXPECT_EQ(engine::Debug::Entries().back().text, "7");
  EXPECT_EQ(Complete().KillCount(), 7);
}

class NextLevelButtonTest : public ScreensTest, public ::testing::WithParamInterface<bool> {};

// Index 2 is the last level. With looping, the press hides the screens at once and the next frame
// makes scene 0 active; without it, the press logs the failure, keeps the screen up and leaves
// scene 2 active.
TEST_P(NextLevelButtonTest, OnTheLastLevelTheScreenStaysUnlessTheGameLoops) {
  loop = GetParam();
  startLevel = 2;
  Boot();
  GameManager::StartGame();
  GameManager::EndGame(true);
  Complete().OnNextLevelButtonPressed();
  if (loop) {
    EXPECT_THAT(ShownCanvases(), ::testing::IsEmpty());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  } else {
    EXPECT_TRUE(Shown(GameCanvas::LevelComplete));
    EXPECT_EQ(engine::Debug::Entries().back().text, "Couldn't load level 3");
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Loop, NextLevelButtonTest, ::testing::Bool());

TEST_F(ScreensTest, NextLevelButtonGoesOnToTheSceneAfterTheActiveOne) {
  Boot();
  GameManager::StartGame();
  GameManager::EndGame(true);
  Complete().OnNextLevelButtonPressed();
  // The gap between the two checks is the rule here: the press clears the old screens, but the new
  // scene with its own menu appears only after a step.
  EXPECT_THAT(ShownCanvases(), ::testing::IsEmpty());
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelNumber));
}

TEST_F(ScreensTest, RetryFromGameOverReloadsTheLevel) {
  startLevel = 1;
  Boot();
  GameManager::StartGame();
  GameManager::EndGame(false);
  // A reload ends on the same build index, so the index alone cannot prove it. This reference
  // turns false once the old UI manager is destroyed, which shows that the level was really
  // rebuilt.
  const engine::Ref<engine::SceneObject> before(world.FindWithTag("UIManager"));
  Screen<GameOverCanvas>(GameCanvas::GameOver).OnRetryButtonPressed();
  EXPECT_THAT(ShownCanvases(), ::testing::IsEmpty());
  Step();
  EXPECT_FALSE(before);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelNumber));
}

TEST_F(ScreensTest, PauseAndUnpauseThroughTheScreens) {
  Boot();
  GameManager::StartGame();
  Screen<DebugCanvas>(GameCanvas::Debug).OnPauseButtonPressed();
  EXPECT_TRUE(Shown(GameCanvas::Pause));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(GameManager::IsGameRunning());

  Screen<PauseCanvas>(GameCanvas::Pause).OnUnpauseButtonPressed();
  EXPECT_FALSE(Shown(GameCanvas::Pause));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(GameManager::IsGameRunning());
}

// Retrying from the pause screen reloads the level without resuming it. Frames still run at time
// scale 0, so two steps finish the load, and the scale returns to 1 only when the new level is
// started.
TEST_F(ScreensTest, RetryFromPauseReloadsWithTimeFrozenUntilTheNextStart) {
  Boot();
  GameManager::StartGame();
  Screen<DebugCanvas>(GameCanvas::Debug).OnPauseButtonPressed();
  Screen<PauseCanvas>(GameCanvas::Pause).OnRetryButtonPressed();
  Step(2);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelNumber));
  TapStart();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ScreensTest, TreasureKeysBringUpTheButtonOnTheLastKey) {
  Boot();
  auto& treasure = Screen<TreasureCanvas>(GameCanvas::Treasure);
  engine::SceneObject& button = *treasure.loadNextButton.Get();
  // The third press uses the last key and shows the button; on the fourth it merely stays on, and
  // the key count stays at 0 instead of going negative.
  const bool expected[] = {false, false, true, true};
  for (bool shown : expected) {
    treasure.OnTreasureSelected();
    EXPECT_EQ(button.ActiveSelf(), shown);
  }
  EXPECT_EQ(treasure.numberOfKeys, 0);
  // The button is hidden by hand because it was already on: only then can the test see that a
  // press without keys does not show it again.
  button.SetActive(false);
  treasure.OnTreasureSelected();
  EXPECT_FALSE(button.ActiveSelf()) << "no keys left: nothing happens";

  UI().needTreasureCanvasAtEndOfLevel = true;
  UI().LevelCompleted();
  treasure.OnLoadNextButtonPressed();
  EXPECT_FALSE(Shown(GameCanvas::Treasure));
  EXPECT_TRUE(Shown(GameCanvas::LevelComplete));
}

class DebugPointerTest : public ScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DebugPointerTest, PointerShowsAsConfiguredAndFollowsOnlyATouch) {
  const bool wantPointer = GetParam();
  customize = [wantPointer](LevelBuild& build) { build.uiManager->wantPointerActive = wantPointer; };
  Boot();
  auto& debug = Screen<DebugCanvas>(GameCanvas::Debug);
  // The two hands start opposite to the usual look so that each change can be seen. Wanting the
  // pointer turns the normal hand on and leaves the pressed one as it was; not wanting it turns
  // both off.
  debug.handPointerPressed->SetActive(true);
  debug.handPointerNormal->SetActive(false);
  UI().ActivateCanvas(GameCanvas::Debug);
  EXPECT_EQ(debug.handPointer->ActiveSelf(), wantPointer);
  EXPECT_EQ(debug.handPointerNormal->ActiveSelf(), wantPointer);
  EXPECT_EQ(debug.handPointerPressed->ActiveSelf(), wantPointer) << "left alone when the pointer is wanted";

  // Touches are scripted by frame number, so they are planned from the coming frame. The single
  // step reads the first position; the next three cover the ending touch and two frames without
  // one, in which the pointer must hold at 300, 400.
  const std::uint64_t next = engine::Time::FrameCount() + 1;
  input.Touch(next, 0, engine::TouchPhase::Began, {100.0f, 200.0f});
  input.Touch(next + 1, 0, engine::TouchPhase::Ended, {300.0f, 400.0f});
  Step();
  EXPECT_EQ(debug.handPointer->GetTransform().Position(), engine::Vector3(100.0f, 200.0f, 0.0f));
  Step(3);
  EXPECT_EQ(debug.handPointer->GetTransform().Position(), engine::Vector3(300.0f, 400.0f, 0.0f))
      << "the ending touch still counts, then the pointer stays";
}

INSTANTIATE_TEST_SUITE_P(WantPointer, DebugPointerTest, ::testing::Bool());

}  // namespace
