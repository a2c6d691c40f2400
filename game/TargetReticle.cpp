/*
 * Creates a UI reticle for this target and keeps it fitted to the target's outline on screen.
 * Start makes the copy and links it back to this target; each Update then tests the player's
 * position, shows or hides the ring, and while in sight projects the collider's bounds to place
 * and size the reticle. The reference rp ties these steps together: once it is empty, Update has
 * nothing to do. RemoveReticle ends that state and also runs on destruction.
 */
#include "game/TargetReticle.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "game/Reticle.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>

AF_REGISTER_TYPE(TargetReticle, engine::Component, "TargetReticle");
AF_REGISTER_FIELDS(TargetReticle, engine::Component);
AF_REGISTER_METHOD(TargetReticle, "RemoveReticle", &TargetReticle::RemoveReticle);

namespace {
constexpr float kSightDistance = 50.0f;
// The UI manager's child that holds the reticles.
constexpr int kReticleCanvasIndex = 1;
}  // namespace

engine::SceneObject* TargetReticle::Rp() const { return rp.Get(); }
engine::Image* TargetReticle::Img() const { return img.Get(); }

void TargetReticle::Start() {
  CreateReticle();
  // The reticle exists and can be shown even so, but EvaluateReticleRect returns early and never
  // places it.
  if (!boundsCollider) engine::Debug::LogError(ToString() + ": no bounds collider to frame.");
}

void TargetReticle::CreateReticle() {
  const GameFramework::LevelManager* level = GameFramework::GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  const engine::SceneObject* source = reticleTemplate.Get();
  // The child count is tested before the child is fetched: index 1 needs at least two children.
  // After a failure rp stays empty and creation is not tried again, so the target runs without a
  // reticle.
  if (!ui || ui->GetTransform().ChildCount() <= kReticleCanvasIndex || !source) {
    engine::Debug::LogError(ToString() +
                            ": a reticle needs a reticle template and a level UI manager with a second child to hold it.");
    return;
  }
  engine::InstantiateOptions options;
  options.parent = ui->GetTransform().GetChild(kReticleCanvasIndex);
  engine::SceneObject& reticle = Owner().GetWorld().Instantiate(*source, options);
  // Must be set before ReticleOf is called below, since that reads rp.
  rp = &reticle;
  img = reticle.GetComponent<engine::Image>();
  if (Reticle* ring = ReticleOf()) {
    ring->SetTr(this);
    ring->SetOffset(reticleOffset);
  }
}

Reticle* TargetReticle::ReticleOf() const {
  const engine::SceneObject* reticle = rp.Get();
  // A reticle already being destroyed may still be referenced, so it is treated as gone.
  return reticle && reticle->IsLive() ? reticle->GetComponent<Reticle>() : nullptr;
}

void TargetReticle::Update() {
  Reticle* reticle = ReticleOf();
  if (!reticle) return;
  const bool inSight = IsInSight();
  reticle->Show(inSight);
  // Out of sight the projection is skipped, and MRect keeps the values of the last evaluation.
  if (inSight) EvaluateReticleRect();
}

bool TargetReticle::IsInSight() const {
  const GameFramework::LevelManager* level = GameFramework::GameManager::Level();
  const GameFramework::PlayerController* player = level ? level->GetPlayerController() : nullptr;
  // No level or no player counts as out of sight, which hides the ring.
  if (!player) return false;
  const engine::Vector3 target = GetTransform().Position();
  const engine::Vector3 playerPosition = player->GetTransform().Position();
  // Ahead means a larger world z, and exactly 50 units is too far. The camera's view plays no part
  // in this.
  return target.z > playerPosition.z && engine::Vec3::Distance(target, playerPosition) < kSightDistance;
}

void TargetReticle::EvaluateReticleRect() {
  engine::SceneObject* reticle = rp.Get();
  const engine::Collider* collider = boundsCollider.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!reticle || !collider || !camera) return;
  const engine::Bounds bounds = collider->WorldBounds();
  const engine::Vector3 low = bounds.Min();
  const engine::Vector3 high = bounds.Max();
  // All eight corners are needed, because under a turned or perspective camera any of them can be
  // the outermost on screen.
  const std::array<engine::Vector3, 8> corners{{
      {low.x, low.y, low.z},
      {high.x, low.y, low.z},
      {high.x, high.y, low.z},
      {low.x, high.y, low.z},
      {low.x, low.y, high.z},
      {high.x, low.y, high.z},
      {high.x, high.y, high.z},
      {low.x, high.y, high.z},
  }};
  const engine::Vector3 first = camera->WorldToScreenPoint(corners[0]);
  // Starting from a real corner rather than zero keeps the screen's origin from being drawn into
  // the box.
  engine::Vector2 screenMin{first.x, first.y};
  engine::Vector2 screenMax = screenMin;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector3 point = camera->WorldToScreenPoint(corners[i]);
    screenMin = {std::min(screenMin.x, point.x), std::min(screenMin.y, point.y)};
    screenMax = {std::max(screenMax.x, point.x), std::max(screenMax.y, point.y)};
  }
  const auto height = static_cast<float>(engine::Screen::Height());
  // Screen points count y from the bottom, so the top edge is flipped: on a screen 1080 high, a
  // box from y 300 to 500 gets y 580 and height 200.
  mRect = {screenMin.x, height - screenMax.y, screenMax.x - screenMin.x, screenMax.y - screenMin.y};
  auto* rect = reticle->GetComponent<engine::RectTransform>();
  // MRect is already up to date here, even for a reticle that cannot be placed.
  if (!rect) return;
  // The anchor is the target's own position, not the middle of the projected box, so a collider
  // set off from its object is framed off centre. Here y stays counted from the bottom, unlike in
  // mRect.
  const engine::Vector3 pivot = camera->WorldToScreenPoint(GetTransform().Position());
  rect->anchoredPosition = {pivot.x, pivot.y};
  // The longer side wins, so a box of 120 by 200 gets a square of 200.
  const float side = std::max(mRect.width, mRect.height);
  rect->sizeDelta = {side, side};
}

void TargetReticle::RemoveReticle() {
  if (engine::SceneObject* reticle = rp.Get()) Owner().GetWorld().Destroy(*reticle);
  // Cleared at once, so Update stops using the reticle and a second call finds nothing to destroy.
  rp.Reset();
  img.Reset();
}

// A target switched off leaves no ring standing on the screen.
void TargetReticle::OnDisable() {
  if (Reticle* reticle = ReticleOf()) reticle->Show(false);
}

// The reticle hangs under the UI manager, not under this target, so it would outlive the target if
// it were not removed here.
void TargetReticle::OnDestroy() { RemoveReticle(); }

void TargetReticle::DeclareFields(engine::FieldDeclaration<TargetReticle>& fields) {
  fields.Add("reticleTemplate", &TargetReticle::reticleTemplate);
  fields.Add("boundsCollider", &TargetReticle::boundsCollider);
  fields.Add("reticleOffset", &TargetReticle::reticleOffset);
  fields.Add("ReticleScaleModifier", &TargetReticle::ReticleScaleModifier, &TargetReticle::SetReticleScaleModifier);
}
