/*
 * Runs the gizmo pass over a world of marker components and inspects the lines that reach the
 * recorder. The pass visits the drawers, hands each a Gizmos and has to keep them apart: neither
 * the colour nor the exception of one may affect the next.
 */
#include "engine/core/Debug.h"
#include "engine/editor/GizmoDrawer.h"
#include "engine/editor/GizmoPass.h"
#include "engine/editor/GizmoRecorder.h"
#include "engine/editor/Gizmos.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

// Draws one line from its object to one unit above it, in the colour it finds,
// then leaves its own colour set; optionally fails first.
class Marker final : public Component, public GizmoDrawer {
 public:
  void OnDrawGizmos(Gizmos& gizmos) override {
    // Thrown before anything is drawn or noted, so a failing marker leaves no line and no camera.
    if (fail) throw std::runtime_error("marker failed");
    seenCameras.push_back(gizmos.CurrentCamera());
    const Vector3 at = GetTransform().Position();
    gizmos.DrawLine(at, at + Vec3::Up);
    // Set after the line, so it can show only in the line of a later drawer, if the colour were
    // carried over.
    gizmos.SetColor(Color::Red());
  }
  bool fail = false;
  std::vector<const Camera*> seenCameras;
};

class GizmoPassTest : public ::testing::Test {
 protected:
  // Each marker gets its own object, and its position tells in the recorded lines which marker
  // drew.
  Marker& AddMarker(const char* name, const Vector3& position) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<Marker>();
  }

  World world;
  GizmoRecorder recorder;
  GizmoPass pass;
};

TEST_F(GizmoPassTest, LiveEnabledDrawersDrawInSceneOrderEachStartingWhite) {
  AddMarker("First", {1, 0, 0});
  // Deactivates the object, while the next line disables only the component; either is enough to
  // keep a marker from drawing.
  AddMarker("Hidden", {2, 0, 0}).Owner().SetActive(false);
  AddMarker("Disabled", {3, 0, 0}).SetEnabled(false);
  AddMarker("Last", {4, 0, 0});

  pass.Draw(world, recorder, nullptr);
  ASSERT_EQ(recorder.Lines().size(), 2u);
  EXPECT_EQ(recorder.Lines()[0].from, Vector3(1, 0, 0));
  EXPECT_EQ(recorder.Lines()[1].from, Vector3(4, 0, 0));
  for (const GizmoLine& line : recorder.Lines()) EXPECT_EQ(line.color, Color::White()) << "not the red left behind";
}

TEST_F(GizmoPassTest, TheCameraOfTheDrawingMayBeNone) {
  Marker& marker = AddMarker("Marker", {0, 0, 0});
  Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
  pass.Draw(world, recorder, &camera);
  pass.Draw(world, recorder, nullptr);
  // One entry for each pass, in order: a drawing without a camera still calls the drawers and
  // gives them null.
  EXPECT_EQ(marker.seenCameras, (std::vector<const Camera*>{&camera, nullptr}));
}

TEST_F(GizmoPassTest, AFailingDrawerIsLoggedAndTheOthersStillDraw) {
  // Removes earlier entries, so that the message found below comes from this pass.
  Debug::Clear();
  AddMarker("Broken", {0, 0, 0}).fail = true;
  // Created after the broken one, so its line proves that the pass went on past the exception.
  AddMarker("Sound", {5, 0, 0});
  pass.Draw(world, recorder, nullptr);
  ASSERT_EQ(recorder.Lines().size(), 1u);
  EXPECT_EQ(recorder.Lines()[0].from, Vector3(5, 0, 0));
  EXPECT_TRUE(Debug::Contains("marker failed"));
}

}  // namespace
