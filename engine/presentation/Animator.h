#pragma once
// An animator without a state machine: it keeps the parameters, speed and
// controller that gameplay sets and, once asked to, records every change in
// order, so that tests can read what was asked of it. Nothing consumes triggers and no clip
// plays by itself: the clips reported as playing on a layer are those that
// level data or a test sets with SetCurrentClips.

#include "engine/presentation/AnimationClip.h"
#include "engine/presentation/AnimatorController.h"
#include "engine/presentation/AnimatorSlot.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorChange : std::uint8_t { Bool, Trigger, ResetTrigger, Float, Speed, Controller };

// One recorded change. `value` is 1 or 0 for bools and triggers; for a
// controller `name` is the controller's name (empty for none).
struct AnimatorRecord {
  AnimatorChange kind = AnimatorChange::Bool;
  std::string name;
  float value = 0.0f;
  friend bool operator==(const AnimatorRecord&, const AnimatorRecord&) = default;
};

class Animator final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Animator>& fields);
  // The history keeps the most recent changes only, so a long run cannot grow it without bound.
  static constexpr std::size_t kHistoryLimit = 1024;

  Animator() = default;
  // A copy takes the parameters, speed, controller and clips, and keeps a history
  // if the original does, but not its records.
  Animator(const Animator& other);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when never set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;  // still set: nothing consumes triggers
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when never set

  // The parameter of that name and kind, made (unset) if it is new, for the
  // calls below: each has the effect of its by-name twin, without the search.
  // A slot of another kind than the call's acts by its name.
  AnimatorSlot Resolve(std::string_view name, AnimatorParameterKind kind);
  void SetBool(const AnimatorSlot& slot, bool value);
  bool GetBool(const AnimatorSlot& slot) const;
  void SetTrigger(const AnimatorSlot& slot);
  void ResetTrigger(const AnimatorSlot& slot);
  bool GetTrigger(const AnimatorSlot& slot) const;
  void SetFloat(const AnimatorSlot& slot, float value);
  float GetFloat(const AnimatorSlot& slot) const;

  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  const std::shared_ptr<AnimatorController>& RuntimeController() const { return controller_; }
  void SetRuntimeController(std::shared_ptr<AnimatorController> controller);

  // The clips playing on `layer`; none for a layer that was never set. A
  // negative layer is refused with an error.
  int GetCurrentAnimatorClipInfoCount(int layer) const;
  const std::vector<AnimationClip>& GetCurrentAnimatorClipInfo(int layer) const;
  void SetCurrentClips(int layer, std::vector<AnimationClip> clips);

  // Off by default: a level's crowd of animators would each hold room for
  // kHistoryLimit changes, taken at the first, and write one at every set.
  void KeepHistory(bool keep) { keepsHistory_ = keep; }
  bool KeepsHistory() const { return keepsHistory_; }
  // Every change in order while kept, oldest first (at most kHistoryLimit).
  std::vector<AnimatorRecord> History() const;
  void ClearHistory();

 private:
  using Kind = AnimatorParameterKind;
  struct Parameter {
    std::string name;
    Kind kind;
    float value;
    std::uint32_t nameIndex;  // its place in `names_`, which records keep
  };

  // A recorded change as kept: its name by its place in `names_`.
  struct Change {
    AnimatorChange kind;
    std::uint32_t name;
    float value;
  };

  std::optional<std::uint32_t> Search(std::string_view name, Kind kind) const;
  bool Owns(const AnimatorSlot& slot, Kind kind) const;
  const Parameter* Find(std::string_view name, Kind kind) const;
  const Parameter* Find(const AnimatorSlot& slot, Kind kind) const;
  // The parameter's place in `parameters_`, made if it is new.
  std::uint32_t Place(std::string_view name, Kind kind);
  std::uint32_t Place(const AnimatorSlot& slot, Kind kind);
  // Sets the parameter at `place` and records the change.
  void Write(AnimatorChange change, std::uint32_t place, float value);
  void Record(AnimatorChange kind, std::uint32_t name, float value);
  std::uint32_t NameIndex(std::string_view name);

  // Only ever grows: a place, once given, is its parameter's for good (slots keep it).
  std::vector<Parameter> parameters_;
  float speed_ = 1.0f;
  std::shared_ptr<AnimatorController> controller_;
  std::vector<std::vector<AnimationClip>> layers_;
  std::vector<std::string> names_;  // every name a parameter or recorded change carried, once each
  // A ring once full; room for all of it is taken at the first change, so
  // that an animator changed every frame does not grow it frame by frame.
  std::vector<Change> history_;
  std::size_t historyStart_ = 0;  // oldest entry once the ring is full
  bool keepsHistory_ = false;
};

}  // namespace engine
