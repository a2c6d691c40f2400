/*
 * Builds the UI tree that a level shares with the others: an event system, a root object with the
 * UI manager, and the canvases below it. BuildLevelScreens makes the root and hands it to a
 * ScreensBuilder, whose Build runs one method per canvas in a fixed order. Those methods follow
 * one pattern: make and register the canvas, add its screen component with a pointer to the
 * manager, then add labels and buttons that call back into that component. Only the HUD leaves
 * something for the caller, the two pointers in HudParts.
 */
#include "demo/LevelScreens.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/AudioClip.h"
#include "engine/presentation/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DebugCanvas.h"
#include "ui/GameOverCanvas.h"
#include "ui/HUDCanvas.h"
#include "ui/LevelProgressSlider.h"
#include "ui/LevelCompleteCanvas.h"
#include "ui/LevelNumberCanvas.h"
#include "ui/MenuCanvas.h"
#include "ui/PauseCanvas.h"
#include "ui/StartButton.h"
#include "ui/TreasureCanvas.h"
#include "ui/UIManager.h"

#include <memory>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::UiRect;

namespace {

using namespace GameFramework::UI;

// Screen layout on the 1080 x 1920 portrait screen, in pixels from the centre
// unless anchored to a corner.
constexpr engine::Vector2 kWide{600.0f, 180.0f};
constexpr engine::Vector2 kSquare{140.0f, 140.0f};
constexpr engine::Vector2 kChest{260.0f, 260.0f};
// Anchors are fractions of the screen, with y upwards, so offsets from a top corner go inwards
// with a negative y. {-100, -100} from the top right of 1080 x 1920 is the point (980, 1820).
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vector2 kTop{0.5f, 1.0f};
// Shared by the end, treasure and pause screens; it covers heights 420 to 580 above the centre.
const UiRect kTitle{{0.0f, 500.0f}, {900.0f, 160.0f}};
// Below the menu's column of side buttons and their state labels.
const UiRect kMenuTitle{{0.0f, 300.0f}, {900.0f, 160.0f}};
// Above the other screens' titles, so that an end screen over the HUD stays readable.
const UiRect kHealthBar{{0.0f, -260.0f}, {800.0f, 50.0f}, kTop};
// The top edge is 960 above the centre, so this bar is centred at 620 and reaches down to 605,
// clear of kTitle's upper edge at 580. The health bar, centred at 700, ends at 675.
const UiRect kProgressBar{{0.0f, -340.0f}, {800.0f, 30.0f}, kTop};

// Colours and type sizes, for a window at the screen's size. The screens are
// see-through enough to show the level behind them.
constexpr int kTitleSize = 88;
constexpr int kCaptionSize = 56;
constexpr int kSmallSize = 30;
const engine::Color kMenuShade{0.04f, 0.07f, 0.2f, 0.55f};
const engine::Color kWonShade{0.05f, 0.35f, 0.15f, 0.78f};
const engine::Color kLostShade{0.45f, 0.05f, 0.05f, 0.78f};
const engine::Color kTreasureShade{0.35f, 0.22f, 0.02f, 0.8f};
const engine::Color kPauseShade{0.1f, 0.1f, 0.12f, 0.8f};
const engine::Color kLevelTag{0.04f, 0.07f, 0.2f, 0.6f};
const engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const engine::Color kDarkInk{0.08f, 0.08f, 0.12f, 1.0f};
const ButtonLook kMainButton{{1.0f, 0.6f, 0.1f, 1.0f}, kDarkInk, kCaptionSize};
const ButtonLook kSideButton{{0.2f, 0.55f, 0.9f, 1.0f}, engine::Color::White(), kSmallSize};
// Takes its fill from kSideButton, so it must stay below it: constants in one file are initialised
// in the order they are written. Its type size is 56 - 8 = 48.
const ButtonLook kSecondButton{kSideButton.fill, engine::Color::White(), kCaptionSize - 8};
const ButtonLook kChestButton{{0.55f, 0.33f, 0.1f, 1.0f}, kGold, kCaptionSize};

// Screens drawn over play: the end screens above the overlay, the pause screen above all.
constexpr int kPlayOrder = 0;
constexpr int kOverlayOrder = 1;
constexpr int kEndScreenOrder = 2;
constexpr int kPauseOrder = 3;

class ScreensBuilder {
 public:
  ScreensBuilder(ObjectBuilder ui, UIManager& manager) : ui_(ui), manager_(manager) {}

  HudParts Build() {
    // The canvas order is level data others rely on: the second child hosts target reticles during play.
    Menu();
    Hud();
    LevelComplete();
    GameOver();
    LevelNumber();
    Treasure();
    Pause();
    Debug();
    return parts_;
  }

 private:
  // Makes a screen's root as the next child of the UI object, so the order of the calls in Build
  // sets the child order, while sortingOrder alone sets what is drawn on top. A canvas made with
  // ui_.Child directly would be missing from the manager's list.
  ObjectBuilder Canvas(const char* name, GameCanvas kind, int sortingOrder) {
    ObjectBuilder canvas = ui_.Child(name);
    canvas.Canvas(sortingOrder);
    manager_.allUICanvases.push_back({kind, &canvas.Object(), false});
    return canvas;
  }

  void Menu() {
    ObjectBuilder menu = Canvas("Menu", GameCanvas::Menu, kPlayOrder);
    auto& screen = menu.Add<MenuCanvas>([this](MenuCanvas& m) { m.uIManager = &manager_; });
    menu.With(Backdrop(kMenuShade));
    menu.Label("Title", "Artillery Run", kMenuTitle).With(Font(kTitleSize + 24, kGold));
    // Put together by hand, not with Button: the tap is handled by the StartButton component, so
    // no screen method is named here. The image supplies the fill, and the caption has the
    // button's own size to cover it fully.
    ObjectBuilder start = menu.Child("StartButton");
    start.Rect({0.0f, -300.0f}, kWide).Add<engine::Image>([](engine::Image& image) { image.color = kMainButton.fill; });
    start.Add<StartButton>();
    start.Label("Caption", "Tap to start", {{0.0f, 0.0f}, kWide}).With(Font(kMainButton.fontSize, kMainButton.ink));
    // Handlers are named by strings, so the compiler does not notice when a method of the screen
    // is renamed; the name here must be changed with it. The side buttons are 160 apart and 140
    // high, which leaves gaps of 20.
    menu.Button("Settings", {{-100.0f, -100.0f}, kSquare, kTopRight}, screen, "OnSettingsButtonPressed")
        .With(Captioned("Settings", kSideButton));
    menu.Button("Haptics", {{-100.0f, -260.0f}, kSquare, kTopRight}, screen, "OnHapticsButtonPressed")
        .With(Captioned("Haptics", kSideButton));
    menu.Button("Sound", {{-100.0f, -420.0f}, kSquare, kTopRight}, screen, "OnSoundButtonPressed")
        .With(Captioned("Sound", kSideButton));
    // The on and off labels of a setting share one place beside its button, and the off label
    // starts inactive. Otherwise both texts would be drawn over each other.
    screen.hapticsOnIcon = &menu.Label("HapticsOn", "Haptics on", {{-260.0f, -260.0f}, kSquare, kTopRight})
                                .With(Font(kSmallSize))
                                .Object();
    screen.hapticsOffIcon = &menu.Label("HapticsOff", "Haptics off", {{-260.0f, -260.0f}, kSquare, kTopRight})
                                 .With(Font(kSmallSize))
                                 .Inactive()
                                 .Object();
    screen.soundOnIcon =
        &menu.Label("SoundOn", "Sound on", {{-260.0f, -420.0f}, kSquare, kTopRight}).With(Font(kSmallSize)).Object();
    screen.soundOffIcon = &menu.Label("SoundOff", "Sound off", {{-260.0f, -420.0f}, kSquare, kTopRight})
                               .With(Font(kSmallSize))
                               .Inactive()
                               .Object();
  }

  // Builds both bars without a source of values. The level sets the HUD's life, the health bar's
  // range and the progress slider's target and end value after Build has returned, using the
  // pointers kept in parts_. Progress is measured on the z position because the track runs along
  // z.
  void Hud() {
    ObjectBuilder hud = Canvas("HUD", GameCanvas::HUD, kPlayOrder);
    auto& screen = hud.Add<HUDCanvas>([this](HUDCanvas& h) {
      h.uIManager = &manager_;
      h.needsPlayerHealthBar = true;
    });
    ObjectBuilder health = hud.Child("HealthBar").Rect(kHealthBar);
    health.Add<engine::Slider>();
    screen.healthBar = &health.Object();
    screen.sliderFillArea = &health.Child("Fill").FullRect().Object();
    ObjectBuilder progress = hud.Child("ProgressSlider").Rect(kProgressBar);
    progress.Add<engine::Slider>();
    parts_.hud = &screen;
    parts_.progress = &progress.Add<LevelProgressSlider>(
        [](LevelProgressSlider& p) { p.valueToProgress = TrackableValues::ZPosition; });
  }

  void LevelComplete() {
    ObjectBuilder complete = Canvas("LevelComplete", GameCanvas::LevelComplete, kEndScreenOrder);
    auto& screen = complete.Add<LevelCompleteCanvas>([this](LevelCompleteCanvas& c) { c.uIManager = &manager_; });
    complete.With(Backdrop(kWonShade));
    complete.Label("Title", "Level complete!", kTitle).With(Font(kTitleSize, kGold));
    // The two counters stand side by side: centred at -200 and 200 and 300 wide, they leave 100
    // between them. The screen gets the text components, not the objects.
    screen.text =
        complete.Label("Kills", "0", {{-200.0f, 200.0f}, {300.0f, 120.0f}}).With(Font(kTitleSize)).Get<engine::Text>();
    screen.scoreText =
        complete.Label("Score", "0", {{200.0f, 200.0f}, {300.0f, 120.0f}}).With(Font(kTitleSize)).Get<engine::Text>();
    // With playOnAwake off the tick stays silent until something plays the source.
    auto& tick = complete.Add<engine::AudioSource>([](engine::AudioSource& source) {
      source.playOnAwake = false;
      source.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Kill Tick", 0.1f});
    });
    screen.aso = &tick;
    complete.Button("NextLevel", {{0.0f, -500.0f}, kWide}, screen, "OnNextLevelButtonPressed")
        .With(Captioned("Next level", kMainButton));
  }

  void GameOver() {
    ObjectBuilder over = Canvas("GameOver", GameCanvas::GameOver, kEndScreenOrder);
    auto& screen = over.Add<GameOverCanvas>([this](GameOverCanvas& c) { c.uIManager = &manager_; });
    over.With(Backdrop(kLostShade));
    over.Label("Title", "Game over", kTitle).With(Font(kTitleSize + 24));
    over.Button("Retry", {{0.0f, -300.0f}, kWide}, screen, "OnRetryButtonPressed")
        .With(Captioned("Retry", kMainButton));
    // 220 below Retry with a height of 180, so the two buttons stay 40 apart.
    over.Button("Revive", {{0.0f, -520.0f}, kWide}, screen, "OnReviveWithAddButtonPressed")
        .With(Captioned("Revive (watch an ad)", kSecondButton));
  }

  void LevelNumber() {
    ObjectBuilder number = Canvas("LevelNumber", GameCanvas::LevelNumber, kPlayOrder);
    auto& screen = number.Add<LevelNumberCanvas>([this](LevelNumberCanvas& c) { c.uIManager = &manager_; });
    // Centred 120 below the top edge and 120 high, the tag ends 180 below it. The health bar
    // starts at 235, so both can show at once in the same sorting order.
    screen.levelNumberText = number.Label("Label", "Level", {{0.0f, -120.0f}, {600.0f, 120.0f}, kTop})
                                  .With(Backdrop(kLevelTag))
                                  .With(Font(kCaptionSize, kGold))
                                  .Get<engine::Text>();
  }

  void Treasure() {
    ObjectBuilder treasure = Canvas("Treasure", GameCanvas::Treasure, kEndScreenOrder);
    auto& screen = treasure.Add<TreasureCanvas>([this](TreasureCanvas& c) { c.uIManager = &manager_; });
    treasure.With(Backdrop(kTreasureShade));
    treasure.Label("Title", "Three keys, three chests", kTitle).With(Font(kCaptionSize + 8, kGold));
    // The three chests name the same handler, so the method name does not tell which one was
    // pressed. At 320 apart and 260 wide they leave gaps of 60 and span 900 of the screen's 1080.
    treasure.Button("Chest1", {{-320.0f, 0.0f}, kChest}, screen, "OnTreasureSelected")
        .With(Captioned("Chest", kChestButton));
    treasure.Button("Chest2", {{0.0f, 0.0f}, kChest}, screen, "OnTreasureSelected")
        .With(Captioned("Chest", kChestButton));
    treasure.Button("Chest3", {{320.0f, 0.0f}, kChest}, screen, "OnTreasureSelected")
        .With(Captioned("Chest", kChestButton));
    ObjectBuilder loadNext =
        treasure.Button("LoadNext", {{0.0f, -500.0f}, kWide}, screen, "OnLoadNextButtonPressed")
            .With(Captioned("Continue", kMainButton));
    // Starts hidden; the screen holds the object itself, since it is the object that has to be
    // activated.
    screen.loadNextButton = &loadNext.Inactive().Object();
  }

  void Pause() {
    ObjectBuilder pause = Canvas("Pause", GameCanvas::Pause, kPauseOrder);
    auto& screen = pause.Add<PauseCanvas>([this](PauseCanvas& c) { c.uIManager = &manager_; });
    pause.With(Backdrop(kPauseShade));
    pause.Label("Title", "Paused", kTitle).With(Font(kTitleSize + 24));
    pause.Button("Resume", {{0.0f, 100.0f}, kWide}, screen, "OnUnpauseButtonPressed")
        .With(Captioned("Resume", kMainButton));
    pause.Button("Retry", {{0.0f, -150.0f}, kWide}, screen, "OnRetryButtonPressed")
        .With(Captioned("Retry", kSecondButton));
  }

  void Debug() {
    ObjectBuilder debug = Canvas("Debug", GameCanvas::Debug, kOverlayOrder);
    auto& screen = debug.Add<DebugCanvas>([this](DebugCanvas& c) { c.uIManager = &manager_; });
    debug.Button("Pause", {{100.0f, -100.0f}, kSquare, kTopLeft}, screen, "OnPauseButtonPressed")
        .With(Captioned("II", {kSideButton.fill, engine::Color::White(), kCaptionSize}));
    // The parent carries both looks of the pointer, so moving it moves them together. The normal
    // look starts active and the pressed one inactive, at the same place.
    ObjectBuilder hand = debug.Label("HandPointer", "", {{0.0f, 0.0f}, {80.0f, 80.0f}});
    screen.handPointer = &hand.Object();
    screen.handPointerNormal = &hand.Label("Normal", "o", {{0.0f, 0.0f}, {80.0f, 80.0f}}).Object();
    screen.handPointerPressed = &hand.Label("Pressed", "O", {{0.0f, 0.0f}, {80.0f, 80.0f}}).Inactive().Object();
  }

  ObjectBuilder ui_;
  UIManager& manager_;
  // Both pointers are null until Hud has run.
  HudParts parts_;
};

}  // namespace

HudParts BuildLevelScreens(SceneBuilder& scene) {
  // Before the UI manager, which would otherwise make one of its own.
  scene.Object("EventSystem").Add<engine::EventSystem>();
  ObjectBuilder ui = scene.Object("UI").Tag("UIManager");
  // The menu's start animation: one clip playing, so the menu leaves one second after the tap.
  ui.Add<engine::Animator>([](engine::Animator& animator) {
    animator.SetCurrentClips(0, {engine::AnimationClip{"Menu Out", 0.5f}});
  });
  // The manager has to exist before Build runs, because every canvas is entered in its list and
  // every screen points back to it. The builder is a temporary; the returned pointers lead to
  // components on scene objects, not into it.
  return ScreensBuilder(ui, ui.Add<UIManager>()).Build();
}

}  // namespace demo
