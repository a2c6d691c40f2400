#pragma once
// An animator without a state machine: it keeps the parameters, speed and
// controller that gameplay sets and records every change in order, so that
// tests can read what was asked of it. Nothing consumes triggers and no clip
// plays by itself: the clips reported as playing on a layer are those that
// level data or a test sets with SetCurrentClips.

#include "engine/presentation/AnimationClip.h"
#include "engine/presentation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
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
  // A copy takes the parameters, speed, controller and clips, not the history.
  Animator(const Animator& other);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when never set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;  // still set: nothing consumes triggers
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when never set

  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  const std::shared_ptr<AnimatorController>& RuntimeController() const { return controller_; }
  void SetRuntimeController(std::shared_ptr<AnimatorController> controller);

  // The clips playing on `layer`; none for a layer that was never set. A
  // negative layer is refused with an error.
  int GetCurrentAnimatorClipInfoCount(int layer) const;
  const std::vector<AnimationClip>& GetCurrentAnimatorClipInfo(int layer) const;
  void SetCurrentClips(int layer, std::vector<AnimationClip> clips);

  // Every change in order, oldest first (at most kHistoryLimit).
  std::vector<AnimatorRecord> History() const;
  void ClearHistory();

 private:
  enum class ParameterKind : std::uint8_t { Bool, Trigger, Float };
  struct Parameter {
    std::string name;
    ParameterKind kind;
    float value;
    std::uint32_t nameIndex;  // its place in `names_`, so that a set searches once
  };

  // A recorded change as kept: its name by its place in `names_`.
  struct Change {
    AnimatorChange kind;
    std::uint32_t name;
    float value;
  };

  const Parameter* Find(std::string_view name, ParameterKind kind) const;
  // Sets the parameter and gives its name's place in `names_`.
  std::uint32_t Store(std::string_view name, ParameterKind kind, float value);
  void Record(AnimatorChange kind, std::uint32_t name, float value);
  std::uint32_t NameIndex(std::string_view name);

  std::vector<Parameter> parameters_;
  float speed_ = 1.0f;
  std::shared_ptr<AnimatorController> controller_;
  std::vector<std::vector<AnimationClip>> layers_;
  std::vector<std::string> names_;  // every name a parameter or recorded change carried, once each
  // A ring once full; room for all of it is taken at the first change, so
  // that an animator changed every frame does not grow it frame by frame.
  std::vector<Change> history_;
  std::size_t historyStart_ = 0;  // oldest entry once the ring is full
};

}  // namespace engine
