/*
 * Stores each parameter as a float tagged with a kind and reached by name or through a slot. A
 * parameter set goes through Place, which finds or creates the parameter, then Write, which stores
 * the value, then Record, which fills a ring buffer only while history is kept. Getters use Find
 * instead and create nothing. Parameters and records refer to names by index into names_, so that
 * list must not drop or reorder entries.
 */
#include "engine/presentation/Animator.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Animator, Component, "Engine.Animator");
AF_REGISTER_FIELDS(Animator, Component);

namespace {
// 0 for a parameter never set.
template <class Parameter>
float ValueOf(const Parameter* parameter) {
  return parameter ? parameter->value : 0.0f;
}

// Runs before Place in the float setters, so a refused value neither creates the parameter nor
// leaves a record.
bool Finite(std::string_view name, float value) {
  if (std::isfinite(value)) return true;
  Debug::LogError("Animator float " + std::string(name) + " cannot be set to a non-finite value.");
  return false;
}

bool ValidLayer(int layer) {
  if (layer >= 0) return true;
  Debug::LogError("Animator layer " + std::to_string(layer) + " does not exist.");
  return false;
}
}  // namespace

// names_ has to be copied along with parameters_, because each parameter's nameIndex points into
// it. The history ring is left out and starts empty.
Animator::Animator(const Animator& other)
    : Component(other),
      parameters_(other.parameters_),
      speed_(other.speed_),
      controller_(other.controller_),
      layers_(other.layers_),
      names_(other.names_),
      keepsHistory_(other.keepsHistory_) {}

// Kind must match as well as name, so a bool and a float of the same name are separate parameters.
// The scan is linear.
std::optional<std::uint32_t> Animator::Search(std::string_view name, Kind kind) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].kind == kind && parameters_[i].name == name) return static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

// The id tells animators apart for good, so a slot never reaches a parameter
// of another; an animator not yet adopted has none and is served by name.
bool Animator::Owns(const AnimatorSlot& slot, Kind kind) const {
  // The first test matters when neither side has an id: the two would compare equal, and a default
  // slot's place 0 could index an empty parameters_.
  return slot.owner_ && slot.owner_ == Id() && slot.kind_ == kind;
}

// The pointer is good only until the next Place, which may reallocate parameters_.
const Animator::Parameter* Animator::Find(std::string_view name, Kind kind) const {
  const auto place = Search(name, kind);
  return place ? &parameters_[*place] : nullptr;
}

const Animator::Parameter* Animator::Find(const AnimatorSlot& slot, Kind kind) const {
  return Owns(slot, kind) ? &parameters_[slot.place_] : Find(slot.name_, kind);
}

std::uint32_t Animator::Place(std::string_view name, Kind kind) {
  if (const auto place = Search(name, kind)) return *place;
  // The name may already be in names_, from a parameter of another kind or from a controller, and
  // is then reused.
  parameters_.push_back({std::string(name), kind, 0.0f, NameIndex(name)});
  return static_cast<std::uint32_t>(parameters_.size() - 1);
}

std::uint32_t Animator::Place(const AnimatorSlot& slot, Kind kind) {
  return Owns(slot, kind) ? slot.place_ : Place(slot.name_, kind);
}

// The place must come from Place on this animator, as it is not range-checked here. Writing an
// unchanged value is recorded too.
void Animator::Write(AnimatorChange change, std::uint32_t place, float value) {
  Parameter& parameter = parameters_[place];
  parameter.value = value;
  Record(change, parameter.nameIndex, value);
}

std::uint32_t Animator::NameIndex(std::string_view name) {
  const auto found = std::find(names_.begin(), names_.end(), name);
  if (found != names_.end()) return static_cast<std::uint32_t>(found - names_.begin());
  names_.emplace_back(name);
  return static_cast<std::uint32_t>(names_.size() - 1);
}

void Animator::Record(AnimatorChange kind, std::uint32_t name, float value) {
  if (!keepsHistory_) return;
  const Change change{kind, name, value};
  if (history_.size() < kHistoryLimit) {
    if (history_.capacity() < kHistoryLimit) history_.reserve(kHistoryLimit);
    history_.push_back(change);
    return;
  }
  // Once the ring is full, historyStart_ is the oldest record, which is overwritten before the
  // start moves on. With the start at 1023, the new record goes to index 1023 and the start wraps
  // to 0.
  history_[historyStart_] = change;
  historyStart_ = (historyStart_ + 1) % kHistoryLimit;
}

// A new parameter gets a place and the value 0 but no record, since Write is not involved.
AnimatorSlot Animator::Resolve(std::string_view name, Kind kind) { return {Id(), Place(name, kind), kind, name}; }

void Animator::SetBool(std::string_view name, bool value) {
  Write(AnimatorChange::Bool, Place(name, Kind::Bool), value ? 1.0f : 0.0f);
}

void Animator::SetBool(const AnimatorSlot& slot, bool value) {
  Write(AnimatorChange::Bool, Place(slot, Kind::Bool), value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const { return ValueOf(Find(name, Kind::Bool)) != 0.0f; }

bool Animator::GetBool(const AnimatorSlot& slot) const { return ValueOf(Find(slot, Kind::Bool)) != 0.0f; }

// Setting a trigger that is already set leaves it at 1 and still counts as another change for the
// history.
void Animator::SetTrigger(std::string_view name) { Write(AnimatorChange::Trigger, Place(name, Kind::Trigger), 1.0f); }

void Animator::SetTrigger(const AnimatorSlot& slot) {
  Write(AnimatorChange::Trigger, Place(slot, Kind::Trigger), 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
  Write(AnimatorChange::ResetTrigger, Place(name, Kind::Trigger), 0.0f);
}

void Animator::ResetTrigger(const AnimatorSlot& slot) {
  Write(AnimatorChange::ResetTrigger, Place(slot, Kind::Trigger), 0.0f);
}

bool Animator::GetTrigger(std::string_view name) const { return ValueOf(Find(name, Kind::Trigger)) != 0.0f; }

bool Animator::GetTrigger(const AnimatorSlot& slot) const { return ValueOf(Find(slot, Kind::Trigger)) != 0.0f; }

void Animator::SetFloat(std::string_view name, float value) {
  if (Finite(name, value)) Write(AnimatorChange::Float, Place(name, Kind::Float), value);
}

void Animator::SetFloat(const AnimatorSlot& slot, float value) {
  if (Finite(slot.name_, value)) Write(AnimatorChange::Float, Place(slot, Kind::Float), value);
}

float Animator::GetFloat(std::string_view name) const { return ValueOf(Find(name, Kind::Float)); }

float Animator::GetFloat(const AnimatorSlot& slot) const { return ValueOf(Find(slot, Kind::Float)); }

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
  // The name is read from controller_ because the argument has been moved from and is null by now.
  Record(AnimatorChange::Controller,
         NameIndex(controller_ ? std::string_view(controller_->name) : std::string_view()), 0.0f);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
  return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
}

const std::vector<AnimationClip>& Animator::GetCurrentAnimatorClipInfo(int layer) const {
  // Gives missing layers something to return by reference. A reference to a real layer can be
  // invalidated when SetCurrentClips grows layers_.
  static const std::vector<AnimationClip> none;
  if (!ValidLayer(layer) || static_cast<std::size_t>(layer) >= layers_.size()) return none;
  return layers_[static_cast<std::size_t>(layer)];
}

void Animator::SetCurrentClips(int layer, std::vector<AnimationClip> clips) {
  if (!ValidLayer(layer)) return;
  // Setting layer 2 first also creates layers 0 and 1, with no clips.
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  layers_[static_cast<std::size_t>(layer)] = std::move(clips);
}

std::vector<AnimatorRecord> Animator::History() const {
  std::vector<AnimatorRecord> ordered;
  ordered.reserve(history_.size());
  for (std::size_t i = 0; i < history_.size(); ++i) {
    // Before the ring is full the start is 0 and this is plain order. When it is full with the
    // start at 5, it reads 5 to 1023, then 0 to 4.
    const Change& change = history_[(historyStart_ + i) % history_.size()];
    ordered.push_back({change.kind, names_[change.name], change.value});
  }
  return ordered;
}

void Animator::ClearHistory() {
  history_.clear();
  // A start left over from a full ring would make History begin in the middle of the refilled
  // list.
  historyStart_ = 0;
}

void Animator::DeclareFields(FieldDeclaration<Animator>& fields) {
  // Speed and controller are declared with their setters, so a value written through those gets
  // the finite check and is recorded while history is kept. The clips name the member directly,
  // without SetCurrentClips.
  fields.Add("speed", &Animator::Speed, &Animator::SetSpeed);
  fields.Add("runtimeController", &Animator::RuntimeController, &Animator::SetRuntimeController);
  // Per layer, the clips playing.
  fields.Add("currentClips", &Animator::layers_);
}

}  // namespace engine
