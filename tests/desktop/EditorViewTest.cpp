// The editor view of the desktop player: F1 freezes the game and draws the
// scene's gizmos over it; there the pile builder's keys build piles.

#include "DesktopFixture.h"

#include "editor/SquareGizmo.h"
#include "editor/StackCreator.h"
#include "editor/StackCreatorTool.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"

namespace desktop::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives the desktop player with hand-made SDL events and checks what one frame makes of them.
// SetUp builds a green ground, a red square gizmo and a pile creator, then wires the editor's key
// handler to the pile tool. The helpers queue events on SDL's queue, and nothing happens until
// PlayFrame runs a frame and returns its picture. Events in one batch act in queue order, so F1
// has to come before keys meant for the editor. Results are read from pixels, from the creator's
// history and from engine input.
constexpr int kGroundLayer = 8;

class EditorViewTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    camera = &AddCamera({0, 8, -8}, {0, 0, 0});
    // The box is one unit high and centred at y = -0.5, so its top lies at y = 0, the height of
    // the ground points given to PointAt.
    auto& ground = AddSolid(engine::MeshShape::Box, {0, -0.5f, 0}, engine::Color::Green(), {20, 1, 20});
    ground.Owner().SetLayer(kGroundLayer);
    ground.Owner().AddComponent<engine::BoxCollider>();

    engine::SceneObject& marker = world.CreateObject("Spawn");
    marker.GetTransform().SetPosition({3, 0.01f, 0});
    marker.GetTransform().SetEulerAngles({90, 0, 0});  // lying flat
    auto& square = marker.AddComponent<SquareGizmo>();
    square.width = square.height = 2;
    square.color = engine::Color::Red();
    square.thickness = 1;

    engine::SceneObject& crate = world.CreateTemplate("Crate");
    crate.AddComponent<engine::MeshRenderer>();
    creator = &world.CreateObject("Creator").AddComponent<StackCreator>();
    creator->GetTransform().SetPosition({-20, 5, 0});  // its footprint off screen
    // Layer 8 becomes the bit 1 << 8 = 256; it has to match the layer set on the ground above.
    creator->groundMask = 1 << kGroundLayer;
    creator->stackTemplates = {crate};
    app->Editor().SetKeyHandler(
        [](engine::KeyCode key, const engine::Ray& ray) { StackCreatorTool::HandleKey(key, ray); });
  }

  // A failed assertion here leaves this helper but not the calling test, which runs on with the
  // failure recorded.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void Key(bool down, SDL_Keycode key) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = app->GetWindow().Id();
    event.key.keysym.sym = key;
    Push(event);
  }
  // Both events wait for the same frame, so a tap is a press and release with no frame between
  // them.
  void Tap(SDL_Keycode key) {
    Key(true, key);
    Key(false, key);
  }
  // Moves the mouse over the window pixel that shows `world`.
  void PointAt(const Vector3& world) {
    // Screen points count y from the bottom and SDL from the top, hence the flip. The casts drop
    // fractions, so the pointer can be almost a pixel off, which the pile tests absorb with a
    // tolerance of 0.1 units.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = app->GetWindow().Id();
    event.motion.x = static_cast<int>(screen.x);
    event.motion.y = kHeight - static_cast<int>(screen.y);
    Push(event);
  }

  // Whether a pixel of the hue lies within two pixels of where `world` shows.
  bool HueNear(const FrameCapture& frame, const Vector3& world, Hue hue) const {
    // Searches a 5 x 5 block, since a line of thickness 1 may be rasterised beside the computed
    // point.
    const Vector3 at = camera->WorldToScreenPoint(world);
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        if (HasHue(frame.AtScreenPoint({at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)}), hue)) return true;
      }
    }
    return false;
  }

  // Null means no pile was recorded, or that the first recorded one no longer exists.
  engine::SceneObject* Pile() const { return creator->_history.empty() ? nullptr : creator->_history[0].Get(); }

  engine::Camera* camera = nullptr;
  StackCreator* creator = nullptr;
  // The marker is centred at x = 3 and 2 wide, so its left edge is at 3 - 1 = 2; move the two
  // together.
  const Vector3 squareEdge{2, 0.01f, 0};  // middle of the marker's left edge
};

TEST_F(EditorViewTest, F1FreezesTheGameAndDrawsTheGizmosUntilPressedAgain) {
  EXPECT_FALSE(HueNear(PlayFrame(), squareEdge, Hue::Red)) << "the game shows no gizmos";
  // Taken after one played frame, as the baseline for both later counts.
  const std::uint64_t frames = engine::Time::FrameCount();

  Tap(SDLK_F1);
  const FrameCapture editing = PlayFrame();
  EXPECT_TRUE(app->Editor().Active());
  EXPECT_TRUE(HueNear(editing, squareEdge, Hue::Red));
  EXPECT_TRUE(HasHue(editing.AtScreenPoint(Vector2(camera->WorldToScreenPoint({0, 0, 0}))), Hue::Green))
      << "over the frozen scene";
  PlayFrame();
  // Two frames were drawn in the editor view, yet the engine counted neither.
  EXPECT_EQ(engine::Time::FrameCount(), frames);

  Tap(SDLK_F1);
  EXPECT_FALSE(HueNear(PlayFrame(), squareEdge, Hue::Red));
  EXPECT_EQ(engine::Time::FrameCount(), frames + 1);
}

TEST_F(EditorViewTest, ThePileKeysBuildAtThePointersGroundPointOnlyInTheEditorView) {
  PointAt({-1, 0, 1});
  Tap(SDLK_s);
  PlayFrame();
  EXPECT_EQ(Pile(), nullptr) << "in the game the key is the game's";
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::S));

  Tap(SDLK_F1);
  // The motion is queued between F1 and S, so the view is already open and the pointer placed when
  // the key arrives.
  PointAt({-1, 0, 1});
  Key(true, SDLK_s);
  PlayFrame();
  ASSERT_NE(Pile(), nullptr);
  // The reference outlives the object and turns null once it is destroyed, which is how the
  // replacement is noticed below.
  const engine::Ref<engine::SceneObject> first = Pile();
  EXPECT_NEAR(engine::Vec3::Distance(first->GetTransform().Position(), {-1, 0, 1}), 0.0f, 0.1f);

  Key(false, SDLK_s);
  PointAt({1.5f, 0, -1});
  Tap(SDLK_r);
  PlayFrame();
  EXPECT_EQ(first.Get(), nullptr) << "replaced";
  ASSERT_NE(Pile(), nullptr);
  EXPECT_NEAR(engine::Vec3::Distance(Pile()->GetTransform().Position(), {1.5f, 0, -1}), 0.0f, 0.1f);

  Tap(SDLK_F1);
  PlayFrame();
  // This is the first game frame since R was pressed, so a press held back for the game would show
  // up here.
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::R)) << "the editor's presses never reach the game";
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::S)) << "its releases do";
}

TEST_F(EditorViewTest, AFrontEndKeyRunsItsActionOnceAndReachesNeitherTheGameNorTheView) {
  int presses = 0;
  int viewKeys = 0;
  app->OnKey(SDLK_p, [&presses] { ++presses; });
  app->Editor().SetKeyHandler([&viewKeys](engine::KeyCode, const engine::Ray&) { ++viewKeys; });
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "in the editor view" : "in the game");
    if (editing) Tap(SDLK_F1);
    presses = 0;
    Key(true, SDLK_p);
    // Built by hand because this fixture's Key has no repeat flag.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.windowID = app->GetWindow().Id();
    repeat.key.keysym.sym = SDLK_p;
    repeat.key.repeat = 1;
    Push(repeat);
    PlayFrame();
    EXPECT_EQ(presses, 1) << "the held key's repeats run nothing";
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::P));
    Key(false, SDLK_p);
    PlayFrame();
    EXPECT_EQ(app->Editor().Active(), editing);
  }
  // Summed over both passes, so neither P nor the F1 that opened the view reached the handler.
  EXPECT_EQ(viewKeys, 0);
}

}  // namespace
}  // namespace desktop::testing
