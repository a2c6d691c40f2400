/*
 * Builds piles from the bottom up and offers the measuring and ground search they need. For each
 * object, CreateStack picks a template, instantiates it at the origin, scales it, measures it with
 * FindBounds, and only then moves it on top of the height reached so far. That order matters,
 * since the measured box must already include the scale and be relative to the origin. The random
 * draws are part of the result too: adding, removing or reordering one changes the pile a given
 * seed produces.
 */
#include "editor/StackUtility.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

using engine::Bounds;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Active counts from the renderer's object up to `root`: templates are never
// active in a scene, yet their renderers are what a pile will show.
bool ActiveUpTo(const SceneObject& object, const SceneObject& root) {
  // Each object's own flag is tested, the root's included. The walk ends at the root, so an
  // inactive ancestor above it has no say.
  for (const engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
    if (!at->Owner().ActiveSelf()) return false;
    if (&at->Owner() == &root) return true;
  }
  // Reached only when root is not among the ancestors and everything up to the top is active.
  return true;
}

// A template picked uniformly; none (logged) when the picked entry is gone.
const SceneObject* PickTemplate(const std::vector<Ref<SceneObject>>& templates) {
  // The upper bound is exclusive, so three templates give index 0, 1 or 2. The list must not be
  // empty, which CreateStack ensures by setting the size to 0 in that case.
  const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
  const SceneObject* picked = templates[index].Get();
  if (!picked) engine::Debug::LogError("A stack template is missing, check your templates!");
  return picked;
}

// The parent's origin lies at the foot of the pile, so the capsule's centre is raised by half the
// height: a pile 3 high gets its centre at 1.5.
void AddCompoundCollider(SceneObject* parent, float height, float radius) {
  if (!parent) {
    engine::Debug::Log("Cannot add a compound collider, since there is no intermediate node.");
    return;
  }
  auto& capsule = parent->AddComponent<engine::CapsuleCollider>();
  capsule.center = {0.0f, height * 0.5f, 0.0f};
  capsule.height = height;
  capsule.radius = radius;
}

// The pile's parent at the pile's place and turn; none without a name.
SceneObject* CreateParent(engine::World& world, const std::string& name, const Vector3& position, float angle) {
  if (name.empty()) return nullptr;
  SceneObject& parent = world.CreateObject(name);
  parent.GetTransform().SetPosition(position);
  parent.GetTransform().SetRotation(engine::Quat::AngleAxis(angle, engine::Vec3::Up));
  return &parent;
}

// Scales object `index` of the pile: interpolated from the bottom's to the
// top's, then varied. Returns the factor applied.
float ScaleObject(engine::Transform& object, int index, int size, float start, float end, float variation) {
  // A single object takes the bottom scale, as size - 1 would divide by zero. With five objects
  // from 1.0 to 0.5, index 2 gets 0.75.
  float scale = size == 1 ? start : engine::Lerp(start, end, static_cast<float>(index) / static_cast<float>(size - 1));
  // The variation is a fraction of the interpolated scale: 0.75 with 0.2 ends between 0.6 and 0.9.
  scale += engine::Random::Range(-scale * variation, scale * variation);
  // Multiplied into the template's own scale, so differences in size between templates survive.
  object.SetLocalScale(object.LocalScale() * scale);
  return scale;
}

}  // namespace

std::optional<Bounds> StackUtility::FindBounds(const SceneObject* pSceneObject) {
  if (!pSceneObject || !pSceneObject->IsLive()) return std::nullopt;
  std::optional<Bounds> bounds;
  // The true argument brings in inactive objects as well, because a template is not active in a
  // scene. ActiveUpTo then drops the parts switched off within it.
  for (const engine::MeshRenderer* renderer : pSceneObject->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!renderer->Enabled() || !ActiveUpTo(renderer->Owner(), *pSceneObject)) continue;
    if (bounds) {
      bounds->Encapsulate(renderer->WorldBounds());
    } else {
      // The first box starts the union. Starting from a default box instead would draw the origin
      // into the result.
      bounds = renderer->WorldBounds();
    }
  }
  return bounds;
}

bool StackUtility::FindStackPositionBelow(Vector3& pStackPosition, int pLayerMask) {
  engine::RaycastHit hit;
  const engine::Ray down{pStackPosition, engine::Vec3::Down};
  // On a miss the position is left untouched.
  if (!engine::Physics::Raycast(down, std::numeric_limits<float>::infinity(), hit, pLayerMask)) return false;
  pStackPosition = hit.point;
  return true;
}

std::vector<Ref<SceneObject>> StackUtility::CreateStack(
    const std::string& pParentName, const Vector3& pStackPosition, float pStackRotation, int pStackSize,
    const std::vector<Ref<SceneObject>>& pTemplates, float pStartScale, float pEndScale, float pScaleVariation,
    float pRandomPositionOffset, float pStartRotationVariance, float pObjectRotationVariance,
    float pObjectRotationOffset, float pYOffset, bool pCompoundCapsuleCollider) {
  engine::World& world = engine::World::Current();
  std::vector<Ref<SceneObject>> result;
  float angle = engine::Random::Range(-pStartRotationVariance, pStartRotationVariance) + pStackRotation;
  SceneObject* parent = CreateParent(world, pParentName, pStackPosition, angle);
  Vector3 base = pStackPosition;
  if (parent) {
    // From here on, placement is relative to the parent.
    result.emplace_back(parent);
    // The parent already carries the place and the turn, so keeping them here would apply both
    // twice.
    base = engine::Vec3::Zero;
    angle = 0.0f;
  }
  if (pStackSize > 0 && pTemplates.empty()) {
    engine::Debug::LogError("Cannot create a stack without templates.");
    // Only the loop is skipped: a named parent is still returned, without children.
    pStackSize = 0;
  }

  float height = 0.0f;
  float radius = 0.0f;
  for (int i = 0; i < pStackSize; ++i) {
    const SceneObject* source = PickTemplate(pTemplates);
    // A skipped object adds no height, so no gap appears, but it still uses up its index in the
    // scale interpolation.
    if (!source) continue;
    SceneObject& instance = world.Instantiate(*source, engine::Vec3::Zero, engine::Quat::Identity);
    engine::Transform& transform = instance.GetTransform();
    const float scale = ScaleObject(transform, i, pStackSize, pStartScale, pEndScale, pScaleVariation);

    const std::optional<Bounds> bounds = FindBounds(&instance);
    if (!bounds) {
      engine::Debug::LogWarning("Created object has no meshrenderers, check your templates!");
      // Left where it was made, it would be a stray object at the origin.
      world.DestroyImmediate(instance);
      continue;
    }
    const engine::Vector2 r = engine::Random::InsideUnitCircle();
    // The centre's offset from the pivot is taken out so that the box's underside lands on the
    // height reached. With height 2, extents.y 0.5 and center.y 0.2 the pivot goes to 2.3 above
    // the base, and the underside to 2.3 + 0.2 - 0.5 = 2.
    transform.SetLocalPosition({base.x + r.x * pRandomPositionOffset,
                                base.y + height + bounds->extents.y - bounds->center.y,
                                base.z + r.y * pRandomPositionOffset});
    radius = std::max({radius, bounds->extents.x, bounds->extents.z});
    if (parent) {
      // The local position set above stays as it is and now counts from the parent.
      transform.SetParent(&parent->GetTransform(), false);
    } else {
      result.emplace_back(instance);
    }
    // A turn about the vertical does not change an object's height, so the box measured before it
    // still serves for stacking.
    transform.SetLocalRotation(engine::Quat::AngleAxis(angle, engine::Vec3::Up));
    // Extents are half sizes, hence the doubling. A negative offset sinks the next object in:
    // scale 0.8, offset -0.1 and extents.y 0.5 add 0.92 instead of 1.
    height += scale * pYOffset + 2.0f * bounds->extents.y;
    // Turns add up along the pile: an offset of 30 without variance gives 0, 30 and 60 degrees
    // beyond the starting angle.
    angle += engine::Random::Range(-pObjectRotationVariance, pObjectRotationVariance) + pObjectRotationOffset;
  }

  // Has to follow the loop, which gathers the total height and the largest half width.
  if (pCompoundCapsuleCollider) AddCompoundCollider(parent, height, radius);
  return result;
}
