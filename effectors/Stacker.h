#pragma once
// A zone property on a pickup: when its zone fires, the pickup itself jumps
// onto one of its anchors, on top of what is piled there. Anchors are filled
// in list order until each is complete (once all are, the last one takes the
// overflow), or chosen at random. A pickup is stacked once; later contacts
// are ignored.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/StackPoint.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace GameFramework::Effectors {

class Stacker final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<Stacker>& fields);
  std::optional<std::vector<engine::Ref<StackPoint>>> stackPoints;  // none: not set up
  engine::Vector3 rotationAfterStacking{0.0f};  // local Euler angles on the anchor
  engine::Vector3 scaleAfterStacking{0.0f};     // local scale on the anchor
  // Fill the anchors in list order (true) or pick one at random.
  bool nextStackUponCompletionOfPreviousOnly = true;

  std::int32_t CurrentStack() const { return currentStack; }
  bool IsStacked() const { return stacked; }

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  static engine::Routine Stacking(engine::Ref<Stacker> stacker, EffectTiming timing);
  // Places the pickup; false when no anchor could be chosen.
  bool Stack();
  std::int32_t ChooseStack() const;

  std::int32_t currentStack = -1;  // anchor chosen last
  bool stacked = false;
};

}  // namespace GameFramework::Effectors
