/*
 * Tests the UI from layout to input: how a RectTransform gets its pixel rectangle, how a Slider
 * limits its value, and which components hear a press. Input is scripted by frame number in a
 * ScriptedInput that the fixture installs in its world, so nothing is pressed until the world runs
 * that frame. TapAt schedules and plays a whole tap. Results come back through clicks, filled by
 * the button listeners, or through the log of a PointerRecorder. Without an enabled EventSystem no
 * press is delivered.
 */
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes "<label>" for every pointer-down it receives.
class PointerRecorder : public Component {
 public:
  PointerRecorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnPointerDown(const PointerEvent& event) override {
    log_->push_back(label_);
    last = event;
  }
  PointerEvent last;

 private:
  // Borrowed from the test and must outlive the component's last pointer event.
  std::vector<std::string>* log_;
  std::string label_;
};

class UiTest : public ::testing::Test {
 protected:
  SceneObject& MakeCanvas(int sortingOrder = 0) {
    SceneObject& object = world.CreateObject("Canvas");
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // A rectangle of `size` centred at `centre` (pixels) on a full-screen parent.
  static RectTransform& Place(SceneObject& object, const Vector2& centre, const Vector2& size) {
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors on one corner make anchoredPosition an offset from that corner and sizeDelta
    // the full size. Centre (540, 960) and size (200, 100) then cover x from 440 to 640 and y from
    // 910 to 1010.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
  }

  Button& MakeButton(SceneObject& parent, const std::string& label, const Vector2& centre = {540, 960},
                     const Vector2& size = {200, 100}) {
    SceneObject& object = world.CreateObject(label, &parent.GetTransform());
    Place(object, centre, size);
    Button& button = object.AddComponent<Button>();
    // The label is copied into the listener, while clicks is reached through the fixture, so a
    // copy of the button reports into the same list.
    button.onClick.AddListener([this, label] { clicks.push_back(label); });
    return button;
  }

  void TapAt(const Vector2& position) {
    // The next frame to run. With frameCount at 10 the press comes in frame 11 and the release in
    // frame 12, and the two frames run below play both, so a tap is over before the next one
    // starts.
    const std::uint64_t frame = world.GetTime().frameCount + 1;
    script.PointerDown(frame, position).PointerUp(frame + 1, position);
    world.Run(2, 0.02f);
  }

  World world;
  // The world's input system makes and holds the source; this reference serves only to add events,
  // so world must be declared first.
  ScriptedInput& script = world.Input().SetSource<ScriptedInput>();
  std::vector<std::string> clicks;
};

TEST_F(UiTest, ScreenRectComesFromTheParentChain) {
  SceneObject& canvas = MakeCanvas();
  canvas.GetComponent<RectTransform>()->sizeDelta = {5, 5};  // a root canvas covers the screen whatever it says
  SceneObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.anchorMin = {0, 0};
  panelRect.anchorMax = {1, 1};
  panelRect.sizeDelta = {-40, -20};  // stretched with a margin of 20 by 10
  // The chain passes over an object without a RectTransform, so the badge is laid out in the
  // panel's rectangle.
  SceneObject& holder = world.CreateObject("Holder", &panel.GetTransform());  // no rectangle of its own
  SceneObject& badge = world.CreateObject("Badge", &holder.GetTransform());
  auto& badgeRect = badge.AddComponent<RectTransform>();
  badgeRect.anchorMin = badgeRect.anchorMax = {1, 1};
  // With anchor and pivot both at (1, 1) the badge hangs by its own far corner from the panel's,
  // which lies at 20 + 1040 = 1060 and 10 + 1900 = 1910.
  badgeRect.pivot = {1, 1};
  badgeRect.anchoredPosition = {-5, -5};
  badgeRect.sizeDelta = {50, 30};
  SceneObject& centred = world.CreateObject("Centred", &canvas.GetTransform());
  auto& centredRect = centred.AddComponent<RectTransform>();
  // Anchors and pivot keep their defaults, both in the middle, so the offset counts from the
  // screen's centre: 540 + 10 - 100 = 450 across and 960 + 20 - 50 = 930 up.
  centredRect.anchoredPosition = {10, 20};
  centredRect.sizeDelta = {200, 100};

  EXPECT_EQ(canvas.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(panelRect.ScreenRect(), (Rect{20, 10, 1040, 1900}));
  EXPECT_EQ(badgeRect.ScreenRect(), (Rect{1060 - 5 - 50, 1910 - 5 - 30, 50, 30}));
  EXPECT_EQ(centredRect.ScreenRect(), (Rect{540 - 100 + 10, 960 - 50 + 20, 200, 100}));
}

TEST_F(UiTest, SliderKeepsItsValueInRange) {
  Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
  std::vector<float> changes;
  slider.onValueChanged.Subscribe([&](float value) { changes.push_back(value); });

  slider.SetValue(80);  // clamped by the current maximum of 1
  // Widening the range leaves the value at 1, since the 80 asked for earlier was not kept.
  slider.SetMaxValue(100);
  EXPECT_EQ(slider.Value(), 1);
  slider.SetValue(-3);
  EXPECT_EQ(slider.Value(), 0);
  slider.SetValue(0);  // no change, no event
  slider.SetValue(60);
  slider.SetMaxValue(50);  // a narrower range moves the value
  EXPECT_EQ(slider.Value(), 50);
  slider.SetWholeNumbers(true);
  slider.SetValue(12.6f);
  EXPECT_EQ(slider.Value(), 13);
  // Only real changes are reported: nothing for either widening the range, setting 0 again or
  // switching to whole numbers while at 50.
  EXPECT_EQ(changes, (std::vector<float>{1, 0, 60, 50, 13}));

  Debug::Clear();
  // NaN cannot be clamped into a range, so it is refused with one log entry and the old value
  // stays.
  slider.SetValue(std::nanf(""));
  EXPECT_EQ(slider.Value(), 13);
  EXPECT_EQ(Debug::Entries().size(), 1u);
}

TEST_F(UiTest, PointerDownReachesOnlyTheTopmostElement) {
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& low = MakeCanvas(0);
  MakeButton(low, "under");
  // Same canvas, place and size as the button before it, so only the order of siblings decides
  // between them.
  MakeButton(low, "later sibling");
  SceneObject& high = MakeCanvas(5);
  Button& top = MakeButton(high, "higher canvas");
  MakeCanvas(0);  // created later but sorted lower than the higher canvas; empty
  MakeButton(low, "elsewhere", {100, 100}, {50, 50});

  // Off centre but inside the three overlapping buttons, and outside the small one at (100, 100).
  TapAt({560, 970});
  EXPECT_EQ(clicks, (std::vector<std::string>{"higher canvas"}));

  // With the higher canvas's button inactive, the press falls through to the lower canvas.
  top.Owner().SetActive(false);
  TapAt({560, 970});
  EXPECT_EQ(clicks.back(), "later sibling");

  // A raycast image on top blocks; one that is not a raycast target does not.
  SceneObject& cover = world.CreateObject("Cover", &low.GetTransform());
  // Created last on the low canvas, so it lies above both large buttons. It spans 340 to 740 by
  // 760 to 1160 and leaves the small button free.
  Place(cover, {540, 960}, {400, 400});
  Image& image = cover.AddComponent<Image>();
  clicks.clear();
  TapAt({560, 970});
  EXPECT_TRUE(clicks.empty());
  image.raycastTarget = false;
  TapAt({560, 970});
  TapAt({100, 100});
  TapAt({900, 1800});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"later sibling", "elsewhere"}));
}

TEST_F(UiTest, EveryComponentOfTheHitObjectHearsThePointerWithItsPosition) {
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& canvas = MakeCanvas();
  SceneObject& label = world.CreateObject("Label", &canvas.GetTransform());
  Place(label, {540, 960}, {200, 100});
  label.AddComponent<Text>().text = "Start";
  std::vector<std::string> log;
  auto& first = label.AddComponent<PointerRecorder>(&log, "first");
  // Shares the log with the first recorder, so the list also shows that components hear the press
  // in the order they were added.
  label.AddComponent<PointerRecorder>(&log, "second");

  script.Touch(1, 3, TouchPhase::Began, {500, 950});  // the pointer follows this finger: one press, not two
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(first.last.position, Vector2(500, 950));
  EXPECT_EQ(first.last.pointerId, 3);

  script.Touch(2, 4, TouchPhase::Began, {520, 960});  // a second finger while the first is down
  world.Step(0.02f);
  // Two more entries, one for each recorder: the second finger is a press of its own and carries
  // its own finger id.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(first.last.pointerId, 4);
}

TEST_F(UiTest, NoPointerDownWithoutACurrentEventSystem) {
  SceneObject& canvas = MakeCanvas();
  MakeButton(canvas, "button");
  TapAt({540, 960});
  EXPECT_TRUE(clicks.empty());

  EventSystem& disabled = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  disabled.SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), nullptr);
  TapAt({540, 960});
  EXPECT_TRUE(clicks.empty());

  EventSystem& current = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  EventSystem& spare = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  // Enabled last but created first. The tap below shows that the two other enabled systems do not
  // deliver the same press again.
  disabled.SetEnabled(true);
  EXPECT_EQ(EventSystem::Current(), &disabled) << "the first enabled one";
  TapAt({540, 960});
  EXPECT_EQ(clicks.size(), 1u) << "only the current dispatcher presses";
  (void)current;
  (void)spare;
}

TEST_F(UiTest, HandlerMayDestroyItsButtonOrTheDispatcherOrLoadAScene) {
  EventSystem& system = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "destroyer");
  std::vector<std::string> log;
  // Added after the Button and so due to hear the press after the click listeners have run.
  button.Owner().AddComponent<PointerRecorder>(&log, "after");
  // Runs after the listener from MakeButton, so the click is recorded before the object is marked.
  button.onClick.AddListener([this, &button] { world.Destroy(button.Owner()); });
  TapAt({540, 960});
  EXPECT_EQ(clicks, (std::vector<std::string>{"destroyer"}));
  EXPECT_TRUE(log.empty()) << "a component marked for destruction by an earlier one hears nothing";

  Button& second = MakeButton(canvas, "second");
  // Unlike Destroy, this removes the dispatcher while its own delivery is still under way, so it
  // must notice its end before it goes on to the recorder.
  second.onClick.AddListener([this, &system] { world.DestroyImmediate(system.Owner()); });
  second.Owner().AddComponent<PointerRecorder>(&log, "after");
  TapAt({540, 960});
  EXPECT_EQ(clicks.back(), "second");
  EXPECT_TRUE(log.empty()) << "a dispatcher destroyed by a handler delivers no more";
  EXPECT_EQ(EventSystem::Current(), nullptr);

  world.AddScene("Menu", [](World&) {});
  world.AddScene("Level", [](World& w) { w.CreateObject("Level Root"); });
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  // Drops the listener that refers to the destroyed dispatcher, which must not run again, along
  // with the one that records clicks.
  second.onClick.Clear();
  // Build indices follow the order of AddScene, so 1 is "Level".
  second.onClick.AddListener([] { SceneManager::LoadScene(1); });
  log.clear();
  // The press comes in the first of the two frames and the load takes effect in the second, so
  // both can be checked afterwards.
  TapAt({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"after"})) << "the load waits for the next frame";
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_NE(world.Find("Level Root"), nullptr);
}

TEST_F(UiTest, CopiesOfATemplateScreenWork) {
  SceneObject& screen = world.CreateTemplate("Screen");
  screen.AddComponent<EventSystem>();
  screen.AddComponent<Camera>();
  screen.SetTag("MainCamera");
  SceneObject& canvas = world.CreateObject("Canvas", &screen.GetTransform());
  canvas.AddComponent<Canvas>();
  // The listener is added to the template's button and has to be carried over to the copy for the
  // tap below to count.
  MakeButton(canvas, "copied");
  EXPECT_EQ(EventSystem::Current(), nullptr) << "a template is never current";
  EXPECT_EQ(Camera::Main(), nullptr);

  SceneObject& copy = world.Instantiate(screen);
  EXPECT_EQ(EventSystem::Current(), copy.GetComponent<EventSystem>());
  EXPECT_EQ(Camera::Main(), copy.GetComponent<Camera>());
  TapAt({540, 960});
  // One entry only: the template's own button lies at the same place but takes no press.
  EXPECT_EQ(clicks, (std::vector<std::string>{"copied"}));
}

}  // namespace
