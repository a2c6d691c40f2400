/*
 * Places a random pile at the creator's position or on the ground below it, and previews that
 * choice with gizmos. CreateStack and OnDrawGizmos make the same downward cast and the same
 * keepGrounded decision, so a change to one needs the same change in the other or the preview will
 * mislead. CreateStack overwrites _history, the only record DeleteLastStack works from, so
 * replacing a pile means deleting first and creating second.
 */
#include "editor/StackCreator.h"

#include "editor/GizmoUtility.h"
#include "editor/StackUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/editor/Gizmos.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <optional>

using engine::Color;
using engine::Vector3;

AF_REGISTER_TYPE(StackCreator, engine::Component, "StackCreator");
AF_REGISTER_FIELDS(StackCreator, engine::Component);

namespace {
// Two outlines, so that the footprint stands out from the scene's own lines.
constexpr int kIndicatorThickness = 2;
const Color kGray{0.5f, 0.5f, 0.5f, 1.0f};
// Half of every channel, alpha included: 0.25 grey at 0.5 alpha. It is computed from kGray, which
// therefore has to be defined first.
const Color kFaintGray{kGray.r * 0.5f, kGray.g * 0.5f, kGray.b * 0.5f, kGray.a * 0.5f};

// Only the heading is used, so a creator that is pitched or rolled still gives an upright pile.
float Yaw(const engine::Transform& transform) { return transform.EulerAngles().y; }
}  // namespace

void StackCreator::CreateStack() {
  const Vector3 position = GetTransform().Position();
  Vector3 ground = position;
  // The cast overwrites its argument on a hit, so it works on a copy and position keeps the
  // creator's own place.
  const bool grounded = StackUtility::FindStackPositionBelow(ground, groundMask);
  // Returning here leaves _history as it was, so the previous pile can still be deleted.
  if (keepGrounded && !grounded) {
    engine::Debug::Log("Cannot place stack using current settings. No ground found.");
    return;
  }
  // The upper bound of an integer Range is exclusive, hence the + 1: sizes 5 and 10 give Range(5,
  // 11), which yields 5 to 10.
  const int size = engine::Random::Range(minStackSize, maxStackSize + 1);
  _history = StackUtility::CreateStack(newParentName, keepGrounded ? ground : position, Yaw(GetTransform()), size,
                                       stackTemplates, bottomObjectScale, topObjectScale, scaleVariation,
                                       randomPositionOffset, startRotationVariance, objectRotationVariance,
                                       objectRotationOffset, yOffset, compoundCapsuleCollider);
}

void StackCreator::DeleteLastStack() {
  engine::World& world = Owner().GetWorld();
  for (auto it = _history.rbegin(); it != _history.rend(); ++it) {
    // An object that has already been destroyed reads as null and is skipped, so calling this
    // twice does no harm.
    if (engine::SceneObject* object = it->Get()) world.DestroyImmediate(*object);
  }
}

void StackCreator::OnValidate() {
  // The maximum wins a conflict: 12 and 10 become 10 and 10.
  minStackSize = std::min(minStackSize, maxStackSize);
  maxStackSize = std::max(minStackSize, maxStackSize);
}

void StackCreator::OnDrawGizmos(engine::Gizmos& gizmos) {
  const Vector3 position = GetTransform().Position();
  float width = 1.0f;
  float depth = 1.0f;
  // Only the first template is measured, at its own scale, so the footprint is an estimate for a
  // mixed pile. Without a template, or without a visible renderer in it, the outline stays 1 by 1.
  if (!stackTemplates.empty()) {
    if (const std::optional<engine::Bounds> bounds = StackUtility::FindBounds(stackTemplates.front().Get())) {
      width = bounds->Size().x;
      depth = bounds->Size().z;
    }
  }
  Vector3 ground = position;
  const bool grounded = StackUtility::FindStackPositionBelow(ground, groundMask);
  if (keepGrounded) {
    if (!grounded) {
      // Red marks the case in which CreateStack would refuse to build.
      drawStackIndicator(gizmos, position, Color::Red(), width, depth);
      return;
    }
    // Green marks the spot where the pile will stand, here the ground point. The creator's own
    // place is only hinted at, with a line joining the two.
    drawStackIndicator(gizmos, position, kFaintGray, width, depth);
    drawStackIndicator(gizmos, ground, Color::Green(), width, depth);
    // The colour is shared by whatever draws with this gizmos object next, so it is put back after
    // the line.
    const Color previous = gizmos.GetColor();
    gizmos.SetColor(Color::Blue());
    gizmos.DrawLine(position, ground);
    gizmos.SetColor(previous);
    return;
  }
  drawStackIndicator(gizmos, position, Color::Green(), width, depth);
  // Here the pile floats at the creator's height, and the ground below is shown for orientation
  // only.
  if (grounded) drawStackIndicator(gizmos, ground, kGray, width, depth);
}

void StackCreator::drawStackIndicator(engine::Gizmos& gizmos, const Vector3& point, const Color& color, float width,
                                      float depth) const {
  // Lying flat: the outline's plane is turned onto the ground, then by the creator's yaw.
  const engine::Quaternion flat = engine::Quat::AngleAxis(Yaw(GetTransform()), engine::Vec3::Up) *
                                  engine::Quat::AngleAxis(90.0f, engine::Vec3::Right);
  // After the quarter turn the square's height runs along the ground, which is why depth is passed
  // in its place.
  GizmoUtility::DrawSquare(gizmos, point, flat, color, width, depth, kIndicatorThickness);
  GizmoUtility::DrawCross(gizmos, point, flat, color, width * 0.5f, depth * 0.5f, kIndicatorThickness);
}

void StackCreator::DeclareFields(engine::FieldDeclaration<StackCreator>& fields) {
  fields.Add("newParentName", &StackCreator::newParentName);
  fields.Add("keepGrounded", &StackCreator::keepGrounded);
  fields.Add("groundMask", &StackCreator::groundMask);
  fields.Add("stackTemplates", &StackCreator::stackTemplates);
  // Each limit has its own range, and neither range knows the other value. OnValidate keeps the
  // two in order.
  fields.Add("minStackSize", &StackCreator::minStackSize).Range(1, 100);
  fields.Add("maxStackSize", &StackCreator::maxStackSize).Range(1, 100);
  fields.Add("bottomObjectScale", &StackCreator::bottomObjectScale).Range(0.5, 2.0);
  fields.Add("topObjectScale", &StackCreator::topObjectScale).Range(0.5, 2.0);
  fields.Add("scaleVariation", &StackCreator::scaleVariation).Range(0.0, 0.5);
  fields.Add("randomPositionOffset", &StackCreator::randomPositionOffset).Range(0.0, 0.5);
  fields.Add("startRotationVariance", &StackCreator::startRotationVariance).Range(0.0, 180.0);
  fields.Add("objectRotationVariance", &StackCreator::objectRotationVariance).Range(0.0, 180.0);
  fields.Add("objectRotationOffset", &StackCreator::objectRotationOffset).Range(-180.0, 180.0);
  fields.Add("compoundCapsuleCollider", &StackCreator::compoundCapsuleCollider);
  fields.Add("yOffset", &StackCreator::yOffset).Range(-0.1, 0.1);
  fields.Add("placementKey", &StackCreator::placementKey);
  fields.Add("replacementKey", &StackCreator::replacementKey);
}
