#include "engine/presentation/Animator.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Animator, Component, "Engine.Animator");
AF_REGISTER_FIELDS(Animator, Component);

namespace {
template <class Parameters, class Kind>
auto* FindIn(Parameters& parameters, std::string_view name, Kind kind) {
  decltype(&parameters.front()) found = nullptr;
  for (auto& parameter : parameters) {
    if (parameter.kind == kind && parameter.name == name) {
      found = &parameter;
      break;
    }
  }
  return found;
}

bool ValidLayer(int layer) {
  if (layer >= 0) return true;
  Debug::LogError("Animator layer " + std::to_string(layer) + " does not exist.");
  return false;
}
}  // namespace

Animator::Animator(const Animator& other)
    : Component(other),
      parameters_(other.parameters_),
      speed_(other.speed_),
      controller_(other.controller_),
      layers_(other.layers_),
      names_(other.names_) {}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterKind kind) const {
  return FindIn(parameters_, name, kind);
}

std::uint32_t Animator::Store(std::string_view name, ParameterKind kind, float value) {
  if (Parameter* parameter = FindIn(parameters_, name, kind)) {
    parameter->value = value;
    return parameter->nameIndex;
  }
  const std::uint32_t index = NameIndex(name);
  parameters_.push_back({std::string(name), kind, value, index});
  return index;
}

std::uint32_t Animator::NameIndex(std::string_view name) {
  const auto found = std::find(names_.begin(), names_.end(), name);
  if (found != names_.end()) return static_cast<std::uint32_t>(found - names_.begin());
  names_.emplace_back(name);
  return static_cast<std::uint32_t>(names_.size() - 1);
}

void Animator::Record(AnimatorChange kind, std::uint32_t name, float value) {
  const Change change{kind, name, value};
  if (history_.size() < kHistoryLimit) {
    if (history_.capacity() < kHistoryLimit) history_.reserve(kHistoryLimit);
    history_.push_back(change);
    return;
  }
  history_[historyStart_] = change;
  historyStart_ = (historyStart_ + 1) % kHistoryLimit;
}

void Animator::SetBool(std::string_view name, bool value) {
  const float stored = value ? 1.0f : 0.0f;
  Record(AnimatorChange::Bool, Store(name, ParameterKind::Bool, stored), stored);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = Find(name, ParameterKind::Bool);
  return parameter && parameter->value != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  Record(AnimatorChange::Trigger, Store(name, ParameterKind::Trigger, 1.0f), 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
  Record(AnimatorChange::ResetTrigger, Store(name, ParameterKind::Trigger, 0.0f), 0.0f);
}

bool Animator::GetTrigger(std::string_view name) const {
  const Parameter* parameter = Find(name, ParameterKind::Trigger);
  return parameter && parameter->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Debug::LogError("Animator float " + std::string(name) + " cannot be set to a non-finite value.");
    return;
  }
  Record(AnimatorChange::Float, Store(name, ParameterKind::Float, value), value);
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Find(name, ParameterKind::Float);
  return parameter ? parameter->value : 0.0f;
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Debug::LogError("The animator speed must be a finite number.");
    return;
  }
  speed_ = speed;
  Record(AnimatorChange::Speed, NameIndex({}), speed);
}

void Animator::SetRuntimeController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  Record(AnimatorChange::Controller,
         NameIndex(controller_ ? std::string_view(controller_->name) : std::string_view()), 0.0f);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
  return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
}

const std::vector<AnimationClip>& Animator::GetCurrentAnimatorClipInfo(int layer) const {
  static const std::vector<AnimationClip> none;
  if (!ValidLayer(layer) || static_cast<std::size_t>(layer) >= layers_.size()) return none;
  return layers_[static_cast<std::size_t>(layer)];
}

void Animator::SetCurrentClips(int layer, std::vector<AnimationClip> clips) {
  if (!ValidLayer(layer)) return;
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  layers_[static_cast<std::size_t>(layer)] = std::move(clips);
}

std::vector<AnimatorRecord> Animator::History() const {
  std::vector<AnimatorRecord> ordered;
  ordered.reserve(history_.size());
  for (std::size_t i = 0; i < history_.size(); ++i) {
    const Change& change = history_[(historyStart_ + i) % history_.size()];
    ordered.push_back({change.kind, names_[change.name], change.value});
  }
  return ordered;
}

void Animator::ClearHistory() {
  history_.clear();
  historyStart_ = 0;
}

void Animator::DeclareFields(FieldDeclaration<Animator>& fields) {
  fields.Add("speed", &Animator::Speed, &Animator::SetSpeed);
  fields.Add("runtimeController", &Animator::RuntimeController, &Animator::SetRuntimeController);
  // Per layer, the clips playing.
  fields.Add("currentClips", &Animator::layers_);
}

}  // namespace engine
