#include "demo/SampleScene.h"

#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cstdio>
#include <string>

namespace demo {

namespace {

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
  engine::Routine Blink(float period) {
    for (int blink = 1;; ++blink) {
      co_await engine::Seconds(period);
      engine::Debug::Log("Beacon blink " + std::to_string(blink) + " at " + Seconds(engine::Time::Now()));
    }
  }
};

}  // namespace

void BuildSampleScene(engine::World& world) {
  engine::SceneObject& gate = world.CreateObject("Gate");
  gate.GetTransform().SetPosition({0, 0, 5});
  auto& zone = gate.AddComponent<engine::BoxCollider>();
  zone.size = {2, 2, 2};
  zone.isTrigger = true;

  engine::SceneObject& runner = world.CreateObject("Runner");
  runner.AddComponent<engine::BoxCollider>();
  runner.AddComponent<Runner>();

  world.CreateObject("Beacon").AddComponent<Beacon>();
}

}  // namespace demo
