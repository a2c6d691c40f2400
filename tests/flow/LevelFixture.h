/*
 * Assembles a playable game in code and drives it frame by frame through the engine's scene
 * loading. Boot registers one recipe per scene, loads the first and steps until it has settled. A
 * recipe builds the persistent object if it is scene 0, then the level, and hands both to the
 * test's hook. Recipes read the fixture's fields each time they run, so settings belong before
 * Boot, and later changes reach only later loads. The accessors look objects up afresh on each
 * call, so they follow the current scene but need a booted one.
 */
#pragma once
// A small game for tests: build scene 0 holds the persistent game-manager
// object (GameManager, LevelManager, BonusSection) and the first level; every
// further scene is another level. A level has the UI manager tagged
// "UIManager" with its animator and the eight canvases as children, an event
// system, the player tagged "Player" and the music manager tagged
// "MusicManager". `customize` runs inside each scene's recipe, before the
// objects' hooks, so a test can change the level data.

#include "ec/MusicManager.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/AudioClip.h"
#include "engine/presentation/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"
#include "flow/BonusSection.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "ui/DebugCanvas.h"
#include "ui/GameOverCanvas.h"
#include "ui/LevelCompleteCanvas.h"
#include "ui/LevelNumberCanvas.h"
#include "ui/MenuCanvas.h"
#include "ui/PauseCanvas.h"
#include "ui/StartButton.h"
#include "ui/TreasureCanvas.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

using GameFramework::UI::GameCanvas;

// What one level's recipe made, for `customize` to change before the hooks run.
struct LevelBuild {
  // Lets a hook that runs for every scene change just one of them, as in a test that strips the
  // tags of scene 1 alone.
  int buildIndex = 0;
  engine::SceneObject* ui = nullptr;
  GameFramework::UI::UIManager* uiManager = nullptr;
  engine::Animator* animator = nullptr;
  engine::SceneObject* eventSystem = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* music = nullptr;
  // The persistent object; only in scene 0.
  engine::SceneObject* persistent = nullptr;
};

class LevelFixture : public ::testing::Test {
 protected:
  // Each step advances the world by this fixed amount, so timings do not depend on the machine.
  static constexpr float kFrame = 1.0f / 60.0f;
  // The start button's rectangle is centred on the screen.
  static constexpr engine::Vector2 kStartButtonPoint{540.0f, 960.0f};

  // Level data of the persistent object.
  int startLevel = 0;
  // These fields are copied into the level manager when scene 0 is built. Setting them after Boot
  // does not touch the surviving manager.
  bool loop = false;
  // With 0, every scene in the build list counts as a level. With 3 and four scenes, scene 3 can
  // be loaded by index but is no level.
  int levelCount = 0;
  // Runs after the board and its placement are set, so a test can replace or clear either. It runs
  // on every load of scene 0.
  std::function<void(GameFramework::BonusSection&)> configureBonus;
  std::function<void(LevelBuild&)> customize;

  // Declared after the hooks, so it is destroyed before them, and before `input`, whose
  // initialiser uses it.
  engine::World world;
  engine::ScriptedInput& input = world.Input().SetSource<engine::ScriptedInput>();

  // Adds `levels` level scenes to the build list.
  void AddLevels(int levels) {
    for (int index = 0; index < levels; ++index) {
      // The index is captured by value because the recipe runs long after the loop has ended.
      // `this` gives it the field values of the moment of loading.
      world.AddScene("Level" + std::to_string(index), [this, index](engine::World& w) { BuildScene(w, index); });
    }
  }

  // Loads build scene 0 and runs until the start level's menu is up.
  void Boot(int levels = 3) {
    // Appends to the build list, so Boot is meant to be called once per test.
    AddLevels(levels);
    engine::SceneManager::LoadScene(0);
    // A requested load takes effect in the next step. The second step leaves time for the manager
    // to go on to a start level other than 0.
    Step(2);
  }

  void Step(int frames = 1) { world.Run(frames, kFrame); }
  // Rounds to the nearest frame, since a plain cast could drop one: 0.1 s is 6 frames even if the
  // division gives 5.9999. Expects a value that is not negative.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Goes through the static manager, so it needs a live instance.
  static GameFramework::LevelManager& Level() { return *GameFramework::GameManager::Level(); }
  GameFramework::UI::UIManager& UI() const {
    // Searches by tag and dereferences the result, so it cannot be used in a level whose UI object
    // has lost its tag.
    return *world.FindWithTag("UIManager")->GetComponent<GameFramework::UI::UIManager>();
  }
  engine::SceneObject& Canvas(GameCanvas kind) const { return *UI().CanvasOf(kind); }
  template <class T>
  T& Screen(GameCanvas kind) const {
    // T must be a component that the recipe puts on this canvas. The HUD, for one, has no screen
    // class.
    return *Canvas(kind).GetComponent<T>();
  }
  // False for a kind with no live canvas.
  bool Shown(GameCanvas kind) const {
    const engine::SceneObject* canvas = UI().CanvasOf(kind);
    // Reads the canvas's own flag, so an inactive parent does not make it count as hidden.
    return canvas && canvas->ActiveSelf();
  }
  std::vector<GameCanvas> ShownCanvases() const {
    std::vector<GameCanvas> shown;
    // Relies on the kinds being numbered from 0 without gaps and on Debug being last. A kind added
    // after Debug would be left out of the result.
    for (int kind = 0; kind <= static_cast<int>(GameCanvas::Debug); ++kind) {
      if (Shown(static_cast<GameCanvas>(kind))) shown.push_back(static_cast<GameCanvas>(kind));
    }
    return shown;
  }
  engine::Text& LevelCompleteText(const char* name) const {
    // Finds the label by its object name, so `name` must match a child made in BuildLevel, such as
    // "Kills" or "Score".
    return *Canvas(GameCanvas::LevelComplete).GetTransform().Find(name)->Owner().GetComponent<engine::Text>();
  }

  // Taps the start button with a pointer down in the next frame.
  void TapStart() {
    // Both events are scheduled but only one frame is run, so on return the button is pressed. The
    // release arrives with the caller's next step.
    input.PointerDown(engine::Time::FrameCount() + 1, kStartButtonPoint);
    input.PointerUp(engine::Time::FrameCount() + 2, kStartButtonPoint);
    Step();
  }

 private:
  void BuildScene(engine::World& w, int index) {
    LevelBuild build;
    build.buildIndex = index;
    // A reload of scene 0 makes another persistent object, which is what confronts the surviving
    // manager with a second one.
    if (index == 0) build.persistent = &BuildPersistent(w);
    BuildLevel(w, build);
    // Comes last so that the hook sees a complete level and its changes win over the defaults.
    if (customize) customize(build);
  }

  engine::SceneObject& BuildPersistent(engine::World& w) {
    engine::SceneObject& object = w.CreateObject("GameManager");
    auto& level = object.AddComponent<GameFramework::LevelManager>();
    level.level = startLevel;
    level.loop = loop;
    level.levelCount = levelCount;
    auto& bonus = object.AddComponent<GameFramework::BonusSection>();
    bonus.turnOffSequentialWarning = true;
    engine::SceneObject& board = w.CreateTemplate("RewardMultiplierBoard");
    // Board and placement hang under the persistent object, so they belong to it and not to a
    // level scene.
    board.GetTransform().SetParent(&object.GetTransform());
    engine::SceneObject& placement = w.CreateObject("BoardPlacement", &object.GetTransform());
    placement.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    bonus.rewardMultiplierBoard = &board;
    bonus.rewardMultiplierBoardTransform = &placement.GetTransform();
    if (configureBonus) configureBonus(bonus);
    // Added once its level manager is filled in, and wired by hand as a scene file would do it.
    object.AddComponent<GameFramework::GameManager>().levelManager = &level;
    return object;
  }

  static void BuildLevel(engine::World& w, LevelBuild& build) {
    using namespace GameFramework::UI;
    engine::SceneObject& ui = w.CreateObject("UI");
    ui.SetTag("UIManager");
    build.ui = &ui;
    build.animator = &ui.AddComponent<engine::Animator>();
    // Gives layer 0 a current clip of a known length, half a second, without any animation asset.
    build.animator->SetCurrentClips(0, {engine::AnimationClip{"MenuOut", 0.5f}});
    build.uiManager = &ui.AddComponent<UIManager>();
    UIManager& manager = *build.uiManager;

    // Makes a canvas under the UI object and lists it with the manager. The listing is what lets
    // CanvasOf find it, so a canvas created any other way would be unknown to Canvas and Shown.
    const auto canvas = [&](const char* name, GameCanvas kind) -> engine::SceneObject& {
      engine::SceneObject& object = w.CreateObject(name, &ui.GetTransform());
      object.AddComponent<engine::Canvas>();
      manager.allUICanvases.push_back({kind, &object, false});
      return object;
    };
    const auto child = [&](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
      return w.CreateObject(name, &parent.GetTransform());
    };

    engine::SceneObject& menu = canvas("Menu", GameCanvas::Menu);
    auto& menuCanvas = menu.AddComponent<MenuCanvas>();
    menuCanvas.uIManager = &manager;
    menuCanvas.hapticsOnIcon = &child(menu, "HapticsOn");
    menuCanvas.hapticsOffIcon = &child(menu, "HapticsOff");
    menuCanvas.soundOnIcon = &child(menu, "SoundOn");
    menuCanvas.soundOffIcon = &child(menu, "SoundOff");
    engine::SceneObject& start = child(menu, "StartButton");
    // The rectangle keeps its defaults. TapStart presses at 540, 960, the middle of a 1080 by 1920
    // screen, so a button moved elsewhere would be missed.
    start.AddComponent<engine::RectTransform>();
    start.AddComponent<engine::Image>();
    start.AddComponent<StartButton>();

    canvas("HUD", GameCanvas::HUD);

    engine::SceneObject& complete = canvas("LevelComplete", GameCanvas::LevelComplete);
    auto& completeCanvas = complete.AddComponent<LevelCompleteCanvas>();
    completeCanvas.uIManager = &manager;
    completeCanvas.text = &child(complete, "Kills").AddComponent<engine::Text>();
    completeCanvas.scoreText = &child(complete, "Score").AddComponent<engine::Text>();
    auto& tick = complete.AddComponent<engine::AudioSource>();
    // Keeps the tick silent until the screen plays it, instead of sounding as soon as the object
    // wakes.
    tick.playOnAwake = false;
    tick.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Tick", 0.1f});
    completeCanvas.aso = &tick;

    canvas("GameOver", GameCanvas::GameOver).AddComponent<GameOverCanvas>().uIManager = &manager;

    engine::SceneObject& number = canvas("LevelNumber", GameCanvas::LevelNumber);
    auto& numberCanvas = number.AddComponent<LevelNumberCanvas>();
    numberCanvas.uIManager = &manager;
    numberCanvas.levelNumberText = &child(number, "Label").AddComponent<engine::Text>();

    engine::SceneObject& treasure = canvas("Treasure", GameCanvas::Treasure);
    auto& treasureCanvas = treasure.AddComponent<TreasureCanvas>();
    treasureCanvas.uIManager = &manager;
    engine::SceneObject& loadNext = child(treasure, "LoadNext");
    // Starts hidden, so a test can tell when the screen brings the button out.
    loadNext.SetActive(false);
    treasureCanvas.loadNextButton = &loadNext;

    canvas("Pause", GameCanvas::Pause).AddComponent<PauseCanvas>().uIManager = &manager;

    engine::SceneObject& debug = canvas("Debug", GameCanvas::Debug);
    auto& debugCanvas = debug.AddComponent<DebugCanvas>();
    debugCanvas.uIManager = &manager;
    engine::SceneObject& hand = child(debug, "HandPointer");
    debugCanvas.handPointer = &hand;
    // Both looks are children of the hand, so switching the hand off hides whichever one is
    // showing.
    debugCanvas.handPointerNormal = &child(hand, "Normal");
    debugCanvas.handPointerPressed = &child(hand, "Pressed");

    build.eventSystem = &w.CreateObject("EventSystem");
    build.eventSystem->AddComponent<engine::EventSystem>();

    build.player = &w.CreateObject("Player");
    build.player->SetTag("Player");
    // The player gets no collider, entity or health here. Tests that need them add them in
    // `customize`.
    build.player->AddComponent<GameFramework::PlayerController>();

    build.music = &w.CreateObject("Music");
    build.music->SetTag("MusicManager");
    build.music->AddComponent<engine::AudioSource>().loop = true;
    // The clip name carries the build index, Theme0 and Theme1 for the first two levels, so a test
    // can tell whose music is playing.
    build.music->AddComponent<MusicManager>().musicList.push_back(
        std::make_shared<engine::AudioClip>(engine::AudioClip{"Theme" + std::to_string(build.buildIndex), 60.0f}));
  }
};

}  // namespace flowtest
