/*
 * Moves the pickup that owns this property onto an anchor when its zone fires. A contact starts a
 * routine, which has Stack choose an anchor, place the pickup and update the anchor's count. The
 * stacked flag is set only after a placement, so a failed attempt leaves the pickup open to later
 * contacts.
 */
#include "effectors/Stacker.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Stacker, BaseEffectorProperty, "GameFramework.Effectors.Stacker");
AF_REGISTER_FIELDS(Stacker, BaseEffectorProperty);

namespace {
engine::Vector3 RendererSize(const engine::SceneObject& object) {
  const engine::Renderer* renderer = object.GetComponent<engine::Renderer>();
  return renderer ? renderer->WorldBounds().Size() : engine::Vector3(0.0f);
}
}  // namespace

void Stacker::OnModifyProperty(engine::Collider& /*other*/) {
  if (stacked) return;
  // This catches a list that was never set; an empty list passes here and is refused in Stack.
  if (!stackPoints) {
    engine::Debug::LogError("No stack points have been defined");
    return;
  }
  StartPersistent(Stacking(*this, Timing()));
}

// Static, with a Ref and a copied timing, so the coroutine frame does not hold a bare this
// pointer.
engine::Routine Stacker::Stacking(engine::Ref<Stacker> stacker, EffectTiming timing) {
  Stacker* self = stacker.Get();
  if (!self || !self->Stack()) co_return;
  if (!timing.hasEffectCountdown) {
    co_await engine::NextFrame();
    co_return;
  }
  co_await engine::Seconds(timing.effectCountdown);
  engine::Debug::LogWarning(
      "Effect Countdown is currently unavailable for Stacking. Please write new functionality in the space provided.");
}

std::int32_t Stacker::ChooseStack() const {
  const auto count = static_cast<std::int32_t>(stackPoints->size());
  // The random choice ignores completion, so a full anchor can be picked too. An empty list gives
  // -1, which Stack refuses.
  if (!nextStackUponCompletionOfPreviousOnly) return count > 0 ? engine::Random::Range(0, count) : -1;
  std::int32_t last = -1;
  // With anchors complete, unset and open, the scan returns 2. If the third were complete as well
  // it would still return 2, through last; with no live anchor it returns -1.
  for (std::int32_t i = 0; i < count; ++i) {
    const StackPoint* point = (*stackPoints)[static_cast<std::size_t>(i)].Get();
    if (!point) continue;
    if (!point->StackIsComplete()) return i;
    last = i;
  }
  // Every anchor is full: the overflow goes to the one the fill in order chose last.
  return last;
}

bool Stacker::Stack() {
  currentStack = ChooseStack();
  StackPoint* point = currentStack >= 0 && currentStack < static_cast<std::int32_t>(stackPoints->size())
                          ? (*stackPoints)[static_cast<std::size_t>(currentStack)].Get()
                          : nullptr;
  if (!point) {
    engine::Debug::LogError("Stacker needs to be used in conjunction with StackPoints.");
    return false;
  }
  // Measured before the pickup is parented, or its own renderer would count as part of the pile.
  const engine::Vector3 pile = point->GetStackBounds();
  engine::Transform& pickup = GetTransform();
  pickup.SetParent(&point->GetTransform(), true);
  const engine::Vector3 own = RendererSize(Owner());
  // For a pile of (0, 5, 0), a pickup 1 high, direction (0, 1, 0) and no offset, this gives (0, 6,
  // 0).
  pickup.SetLocalPosition(pile + own * point->StackDirection() + point->StackOffset());
  pickup.SetLocalEulerAngles(rotationAfterStacking);
  pickup.SetLocalScale(scaleAfterStacking);
  // With a capacity of 10, the tenth pickup completes the anchor and filling in order moves on.
  if (point->StackHasFiniteSize()) {
    point->SetStackPileCount(point->StackPileCount() + 1);
    if (point->StackPileCount() >= point->StackSize()) point->SetStackIsComplete(true);
  }
  stacked = true;
  return true;
}

void Stacker::DeclareFields(engine::FieldDeclaration<Stacker>& fields) {
  fields.Add("stackPoints", &Stacker::stackPoints);
  fields.Add("rotationAfterStacking", &Stacker::rotationAfterStacking);
  fields.Add("scaleAfterStacking", &Stacker::scaleAfterStacking);
  fields.Add("nextStackUponCompletionOfPreviousOnly", &Stacker::nextStackUponCompletionOfPreviousOnly);
  fields.Add("currentStack", &Stacker::currentStack);
}

}  // namespace GameFramework::Effectors
