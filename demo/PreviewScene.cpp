/*
 * Assembles the preview from a table of effects: each row becomes a particle system, and the
 * systems go into the UIManager's list in table order. The manager is also given the two panels,
 * the grid and a button template, from which it makes the numbered buttons. It is created before
 * the panels because their buttons call its methods, and its references are filled in once those
 * objects exist.
 */
#include "demo/PreviewScene.h"

#include "builder/SceneBuilder.h"
#include "demo/BeltMarks.h"
#include "demo/ButtonGrid.h"
#include "demo/Looks.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Particle.h"
#include "game/ParticleBtn.h"
#include "game/Scroll_Track.h"
#include "game/UIManager.h"

#include <memory>
#include <string>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::UiRect;
using builder::Wire;

namespace {

constexpr float kBeltLength = 6.0f;
constexpr int kBeltMarks = 8;
// The panel's button container is as wide as three buttons; each cell holds one.
constexpr float kGridWidth = 380.0f;
// A cell is about 126.7 by 120, so a button of 110 by 100 leaves a gap of about 17 across and 20
// down.
constexpr engine::Vector2 kCell{kGridWidth / 3.0f, 120.0f};
constexpr engine::Vector2 kEffectButton{110.0f, 100.0f};
// The anchor for both panels: the middle of the screen's bottom edge.
constexpr engine::Vector2 kBottom{0.5f, 0.0f};
const engine::Color kStage{0.32f, 0.34f, 0.4f, 1.0f};
const engine::Color kBelt{0.12f, 0.12f, 0.14f, 1.0f};
const engine::Color kBeltMark{0.85f, 0.75f, 0.2f, 1.0f};
const engine::Color kNozzle{0.7f, 0.72f, 0.78f, 1.0f};
const engine::Color kPanelShade{0.04f, 0.07f, 0.2f, 0.7f};
const ButtonLook kEffectLook{{1.0f, 0.6f, 0.1f, 1.0f}, {0.08f, 0.08f, 0.12f, 1.0f}, 48};
const ButtonLook kPanelButton{{0.2f, 0.55f, 0.9f, 1.0f}, engine::Color::White(), 40};

struct EffectDef {
  const char* name;
  engine::Vector3 position;
  // In degrees. A positive x turn tips forward downwards, as for the camera, so -90 points a
  // stream straight up and 90 straight down.
  engine::Vector3 turn;  // from the system's forward, +z
  float speed;
  float gravity;
};

// Spread along the belt, each pointing its own way.
constexpr EffectDef kEffects[] = {
    {"Fountain", {-1.8f, 1.2f, 1.0f}, {-90.0f, 0.0f, 0.0f}, 6.0f, 1.0f},
    {"Spray", {-0.9f, 1.2f, 1.0f}, {-45.0f, 90.0f, 0.0f}, 5.0f, 1.0f},
    {"Jet", {0.0f, 1.2f, 1.0f}, {0.0f, -90.0f, 0.0f}, 8.0f, 0.0f},
    {"Drizzle", {0.9f, 2.4f, 1.0f}, {90.0f, 0.0f, 0.0f}, 1.5f, 0.2f},
    {"Flare", {1.8f, 1.2f, 1.0f}, {-75.0f, 0.0f, 0.0f}, 8.0f, 1.0f},
};

void BuildStage(SceneBuilder& scene) {
  // Pitched down by 15 degrees, the view's centre drops about 2.1 over the 8 units to the belt's
  // z, from 3.5 to about 1.4, close to the height of most effects.
  ObjectBuilder camera = scene.Object("Main Camera").Tag("MainCamera").At({0.0f, 3.5f, -7.0f}).Turned({15.0f, 0.0f, 0.0f});
  camera.Add<engine::Camera>();
  // The slab is 0.1 thick and shifted down by half of that, which puts its top at y 0, the level
  // the other heights are measured from.
  scene.Object("Stage").At({0.0f, 0.0f, 3.0f}).With(
      Solid(engine::MeshShape::Box, kStage, {12.0f, 0.1f, 12.0f}, {0.0f, -0.05f, 0.0f}));
  ObjectBuilder conveyor = scene.Object("Conveyor").At({0.0f, 0.4f, 1.0f});
  // The belt's scale is its size, so its renderer sits on it directly, where the track scrolls it.
  ObjectBuilder belt = conveyor.Child("Belt").Scaled({kBeltLength, 0.15f, 1.4f});
  auto& renderer = belt.Add<engine::MeshRenderer>([](engine::MeshRenderer& mesh) {
    auto material = std::make_shared<engine::Material>("Belt");
    material->color = kBelt;
    material->mainTexture = "Belt Treads";
    mesh.shape = engine::MeshShape::Box;
    mesh.SetSharedMaterial(std::move(material));
  });
  belt.Add<Scroll_Track>([](Scroll_Track& track) { track.scrollSpeed = 0.25f; });
  // The group is a sibling of the belt, not its child, so the belt's stretched scale does not
  // distort the marks. The belt's top is 0.075 above the conveyor's origin and a mark's underside
  // 0.08, so the marks show just above the surface.
  ObjectBuilder marks = conveyor.Child("Treads").At({0.0f, 0.09f, 0.0f});
  marks.Add<BeltMarks>([&renderer](BeltMarks& treads) {
    treads.belt = renderer;
    treads.length = kBeltLength;
  });
  for (int i = 0; i < kBeltMarks; ++i) {
    // The marks get no position here and all start at the group's origin; placing them along the
    // belt is left to BeltMarks.
    marks.Child("Tread " + std::to_string(i)).With(Solid(engine::MeshShape::Box, kBeltMark, {0.12f, 0.02f, 1.4f}));
  }
}

// A one-off stream of particles, silent until its button plays it.
engine::ParticleSystem& BuildEffect(SceneBuilder& scene, const EffectDef& def) {
  ObjectBuilder effect = scene.Object(def.name).At(def.position).Turned(def.turn);
  effect.With(Solid(engine::MeshShape::Box, kNozzle, {0.2f, 0.2f, 0.2f}));
  auto& system = effect.Add<engine::ParticleSystem>([&def](engine::ParticleSystem& particles) {
    particles.main.playOnAwake = false;
    // The panel returns only once the effect has stopped, so a looping one would keep it hidden.
    // Emission for 1.5 seconds at 30 a second gives about 45 particles, and with a lifetime of 1
    // second the last is gone after about 2.5 seconds.
    particles.main.looping = false;
    particles.main.duration = 1.5f;
    particles.main.startLifetime = 1.0f;
    particles.main.startSpeed = def.speed;
    particles.main.gravityModifier = def.gravity;
    particles.emission.rateOverTime = 30.0f;
  });
  effect.Add<Particle>();
  return system;
}

// One numbered button, copied once per effect by the preview manager.
engine::SceneObject& BuildEffectButton(ObjectBuilder& ui) {
  ObjectBuilder button = ui.ChildTemplate("Effect Button");
  // The image gives pointers something to hit as well as the button's colour, so unlike a Backdrop
  // it is left as a raycast target.
  button.Rect({0.0f, 0.0f}, kEffectButton).Add<engine::Image>().color = kEffectLook.fill;
  auto& values = button.Add<ParticleBtn>();
  Wire(button.Add<engine::Button>().onClick, values, [](ParticleBtn& pressed) { pressed.PlayPS(); });
  // The label is built empty and its text handed to the ParticleBtn, so that a copy can show its
  // own number.
  values.ParticleIndex_Txt =
      button.Label("Number", "", {{0.0f, 0.0f}, kEffectButton}).With(Font(kEffectLook.fontSize, kEffectLook.ink)).Get<engine::Text>();
  return button.Object();
}

// Builds the button panel and the info panel in the same place at the bottom of the screen. The
// info panel starts inactive, so that only one shows at first; the manager's InfoBtn and BackBtn
// handle the change between them.
void BuildPanel(UIManager& manager, ObjectBuilder& ui) {
  ObjectBuilder buttons = ui.Child("Buttons").Rect({0.0f, 330.0f}, {640.0f, 520.0f}, kBottom).With(Backdrop(kPanelShade));
  buttons.Label("Heading", "Pick an effect", {{0.0f, 200.0f}, {600.0f, 80.0f}}).With(Font(48));
  ObjectBuilder grid = buttons.Child("Button Grid").Rect({0.0f, 20.0f}, {kGridWidth, kCell.y});
  grid.Add<ButtonGrid>([](ButtonGrid& layout) { layout.cellSize = kCell; });
  buttons.Button("InfoButton", {{0.0f, -190.0f}, {300.0f, 90.0f}}, manager, &UIManager::InfoBtn)
      .With(Captioned("What is this?", kPanelButton));

  ObjectBuilder info = ui.Child("Info").Rect({0.0f, 330.0f}, {900.0f, 520.0f}, kBottom).With(Backdrop(kPanelShade)).Inactive();
  info.Label("About", "Each button plays one particle effect over the belt; the panel comes back when it has stopped.",
             {{0.0f, 80.0f}, {820.0f, 260.0f}})
      .With(Font(40));
  info.Button("BackButton", {{0.0f, -190.0f}, {300.0f, 90.0f}}, manager, &UIManager::BackBtn)
      .With(Captioned("Back", kPanelButton));

  manager.Btns_UI = buttons.Object();
  manager.Info_UI = info.Object();
  manager.Particle_Parent = grid.Get<engine::RectTransform>();
  // The template hangs under the canvas rather than in the grid, so it does not take up a cell
  // among its copies.
  manager.ParticleBtn_Template = BuildEffectButton(ui);
}

}  // namespace

void BuildPreview(engine::World& world) {
  // The preview runs on game time, whatever clock the level before it left behind.
  world.GetTime().timeScale = 1.0f;
  SceneBuilder scene(world);
  BuildStage(scene);
  // Clicks on the buttons reach them through this object; without an event system the panel would
  // show but not respond.
  scene.Object("EventSystem").Add<engine::EventSystem>();
  ObjectBuilder ui = scene.Object("Preview UI").Canvas();
  ui.Label("Title", "Effect preview", {{0.0f, -140.0f}, {900.0f, 120.0f}, {0.5f, 1.0f}}).With(Font(72));
  // The manager sits on the canvas object and not on a panel, so it stays active while the panels
  // are hidden and can bring them back.
  auto& manager = ui.Add<UIManager>();
  // Table order becomes list order, so an entry's place in kEffects decides its index in the
  // manager. A new row gets its stream with no other change here.
  for (const EffectDef& def : kEffects) manager.Particles.emplace_back(BuildEffect(scene, def));
  BuildPanel(manager, ui);
}

}  // namespace demo
