/*
 * Lets tests check the order of lifecycle calls across objects. Recorders given the same log
 * append to it as their hooks run, so the entries interleave in call order. Phases() reports the
 * update phases chosen at construction, by default all three.
 */
#pragma once
// A component that writes every lifecycle call it receives into a shared log,
// as "<name>.<hook>", so tests can compare call orders.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

using CallLog = std::vector<std::string>;

class CallRecorder : public engine::Component {
 public:
  CallRecorder(CallLog* log, std::string label, engine::UpdatePhase phases = engine::UpdatePhase::Frame |
                                                                         engine::UpdatePhase::Fixed |
                                                                         engine::UpdatePhase::Late)
      : log_(log), label_(std::move(label)), phases_(phases) {}

  // Runs after the "Update" entry is written, so whatever it sets off is logged behind it. Left
  // empty, it is skipped.
  std::function<void()> onUpdate;

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override {
    Write("Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { Write("FixedUpdate"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  engine::UpdatePhase Phases() const override { return phases_; }

 private:
  void Write(const char* hook) { log_->push_back(label_ + "." + hook); }

  // Borrowed, not owned; it must outlive the recorder's last hook, OnDestroy included.
  CallLog* log_;
  std::string label_;
  engine::UpdatePhase phases_;
};

}  // namespace enginetest
