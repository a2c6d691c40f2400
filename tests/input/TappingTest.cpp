/*
 * Checks the order and the number of the actions that a Tapping detector runs at a press and at a
 * release, and which scene object it reports. All three kinds of callback write into one list of
 * strings, so a single comparison covers order and count.
 */
#include "input/Tapping.h"

#include "InputFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

using GameFramework::InputFramework::Tapping;
using engine::TouchPhase;

namespace inputtest {
namespace {

// A camera at the origin looking along +z at a box 10 units ahead, which
// covers the middle of the screen.
class TappingTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    box = &world.CreateObject("Box");
    box->GetTransform().SetPosition({0, 0, 10});
    box->AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    Tapping& tapping = AddDetector<Tapping>();
    tapping.tapStartEvent.AddListener([this] { calls.push_back("start"); });
    tapping.tapEvent.AddListener([this] { calls.push_back("tap"); });
    // A release over nothing passes a null object, which the list records as "none".
    connection = Tapping::OnTap().Subscribe([this](engine::SceneObject* tapped) {
      calls.push_back("OnTap " + (tapped ? tapped->Name() : std::string("none")));
    });
  }

  engine::SceneObject* box = nullptr;
  std::vector<std::string> calls;
  // Declared after `calls`, so it is destroyed first and the listener is gone before the list it
  // writes to.
  engine::ScopedConnection connection;
};

TEST_F(TappingTest, ReleaseReportsTheObjectUnderThePointThroughTheCameraRay) {
  // Pixel (540, 960) is the middle of the screen, where the box is. The pointer leaves it and
  // comes back, and the box is still reported; the second gesture ends in the corner and reports
  // none. The release point alone decides.
  script.PointerDown(1, {540, 960}).PointerMove(2, {20, 20}).PointerUp(3, {540, 960});
  script.PointerDown(5, {540, 960}).PointerUp(6, {20, 20});
  StepTo(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "OnTap Box", "tap", "start", "OnTap none", "tap"}))
      << "press actions at the press; at the release OnTap first, then the event list; any drag is a tap";
}

TEST_F(TappingTest, TouchAndPointerTogetherRunEachActionOncePerFrame) {
  // The first finger drives the pointer too: both tests hold in these frames.
  script.Touch(1, 0, TouchPhase::Began, {540, 960}).Touch(2, 0, TouchPhase::Ended, {540, 960});
  StepTo(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "OnTap Box", "tap"}));
}

}  // namespace
}  // namespace inputtest
