/*
 * Builds a small scene in which a box runs through a trigger gate while a beacon blinks on a
 * timer, both writing to the log. BuildSampleScene creates the simulated objects first and then
 * passes the gate and the runner to AddView, which adds the camera, meshes and title. The
 * simulation does not depend on that view.
 */
#include "demo/SampleScene.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cstdio>
#include <memory>
#include <string>

namespace demo {

namespace {

// snprintf cuts the text to the buffer, so a huge time is shortened instead of overflowing it.
std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", t);
  return text;
}

// Moves its object along +z in every physics step and reports the zones it passes.
class Runner : public engine::Component {
 public:
  float speed = 2.0f;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Fixed; }
  void FixedUpdate() override {
    // Speed is in units per second, so each step covers speed times the step's length: 0.04 units
    // for a step of 0.02 s.
    auto& transform = GetTransform();
    transform.SetPosition(transform.Position() + engine::Vec3::Forward * (speed * engine::Time::DeltaTime()));
  }
  void OnTriggerEnter(engine::Collider& zone) override {
    engine::Debug::Log(Name() + " entered " + zone.Name() + " at " + Seconds(engine::Time::Now()) + ", position " +
                       engine::ToString(GetTransform().Position()));
  }
  void OnTriggerExit(engine::Collider& zone) override {
    engine::Debug::Log(Name() + " left " + zone.Name() + " at " + Seconds(engine::Time::Now()));
  }
};

// Blinks on a timed routine: waits half a second of game time between blinks.
class Beacon : public engine::Component {
 public:
  void Start() override { StartRoutine(Blink(0.5f)); }

 private:
  // The loop has no end of its own; the co_await hands control back to the engine on each pass,
  // and without it the first call would not return. `period` is taken by value so that the
  // coroutine keeps its own copy.
  engine::Routine Blink(float period) {
    for (int blink = 1;; ++blink) {
      co_await engine::Seconds(period);
      engine::Debug::Log("Beacon blink " + std::to_string(blink) + " at " + Seconds(engine::Time::Now()));
    }
  }
};

// What a window shows of the scene; nothing of it takes part in the simulation.
void AddMesh(engine::SceneObject& object, engine::MeshShape shape, const engine::Color& color) {
  // Each call makes a new material, so recolouring one object leaves the others alone.
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  object.AddComponent<engine::MeshRenderer>(shape).SetSharedMaterial(std::move(material));
}

void AddView(engine::World& world, engine::SceneObject& gate, engine::SceneObject& runner) {
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({4, 5, -5});
  camera.GetTransform().LookAt({0, 0, 3});
  camera.AddComponent<engine::Camera>();

  AddMesh(world.CreateObject("Ground"), engine::MeshShape::Plane, {0.45f, 0.6f, 0.4f, 1});
  // The mesh sits on a scaled child to match the 2-unit collider. Scaling the gate itself would
  // enlarge the collider as well.
  engine::SceneObject& gateMesh = world.CreateObject("Gate Mesh", &gate.GetTransform());
  gateMesh.GetTransform().SetLocalScale({2, 2, 2});
  AddMesh(gateMesh, engine::MeshShape::Box, {0.95f, 0.75f, 0.2f, 0.5f});
  AddMesh(runner, engine::MeshShape::Box, {0.85f, 0.25f, 0.2f, 1});

  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& title = world.CreateObject("Title", &canvas.GetTransform());
  auto& rect = title.AddComponent<engine::RectTransform>();
  // Anchored to both top corners, the title is as wide as the canvas; with the pivot on its top
  // edge it hangs 80 down from there.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 80};
  auto& text = title.AddComponent<engine::Text>();
  text.text = "Sample scene";
  text.fontSize = 36;
}

}  // namespace

void BuildSampleScene(engine::World& world) {
  engine::SceneObject& gate = world.CreateObject("Gate");
  gate.GetTransform().SetPosition({0, 0, 5});
  auto& zone = gate.AddComponent<engine::BoxCollider>();
  zone.size = {2, 2, 2};
  // A trigger reports contacts without blocking, so the runner passes through.
  zone.isTrigger = true;

  engine::SceneObject& runner = world.CreateObject("Runner");
  runner.AddComponent<engine::BoxCollider>();
  // This is the class from the unnamed namespace above. Including demo/Runner.h here would make
  // the name ambiguous.
  runner.AddComponent<Runner>();

  world.CreateObject("Beacon").AddComponent<Beacon>();
  AddView(world, gate, runner);
}

}  // namespace demo
