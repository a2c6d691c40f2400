#include "engine/physics/TriggerBoxDispatcher.h"

#include "engine/physics/BulletWorld.h"

#include <btBulletCollisionCommon.h>

#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// Bullet finds the contact depth from the same difference of the centres in a
// few more float operations on numbers no larger than that difference and the
// half extents; within this many rounding steps of touching its answer may differ.
constexpr float kUnsureSteps = 16.0f * FLT_EPSILON;

bool Unrotated(const btCollisionObject& object) {
  const btMatrix3x3& basis = object.getWorldTransform().getBasis();
  return basis[0] == btVector3(1.0f, 0.0f, 0.0f) && basis[1] == btVector3(0.0f, 1.0f, 0.0f) &&
         basis[2] == btVector3(0.0f, 0.0f, 1.0f);
}

bool UnrotatedBox(const btCollisionObject& object) {
  return object.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT &&
         object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE && Unrotated(object);
}

}  // namespace

TriggerBoxDispatcher::TriggerBoxDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&TriggerBoxDispatcher::NearCallback);
}

void TriggerBoxDispatcher::Reserve(std::size_t pairs) {
  if (pairs > boxOverlaps_.capacity()) boxOverlaps_.reserve(pairs);
}

void TriggerBoxDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                     btDispatcher* dispatcher) {
  boxOverlaps_.clear();
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerBoxDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                        const btDispatcherInfo& info) {
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!Eligible(a, b)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(&a, &b)) return;
  switch (Compare(a, b)) {
    case Verdict::Apart: return;
    case Verdict::Overlap: static_cast<TriggerBoxDispatcher&>(dispatcher).boxOverlaps_.emplace_back(&a, &b); return;
    case Verdict::Unsure: defaultNearCallback(pair, dispatcher, info); return;
  }
}

bool TriggerBoxDispatcher::Eligible(const btCollisionObject& a, const btCollisionObject& b) {
  const bool trigger = ((a.getUserIndex3() | b.getUserIndex3()) & BulletWorld::kTriggerTag) != 0;
  return trigger && UnrotatedBox(a) && UnrotatedBox(b);
}

// Bullet's first separating-axis tests, on the faces of the first box, are
// |d| - (a + b) for the centres' difference d and the half extents on that axis:
// any positive one and it reports nothing. Unrotated boxes have no edge axes to
// test, so otherwise its contacts lie on the face of the least negative one, as
// deep as that one is negative: clearly negative ones everywhere mean a contact
// below zero distance.
TriggerBoxDispatcher::Verdict TriggerBoxDispatcher::Compare(const btCollisionObject& a, const btCollisionObject& b) {
  const btVector3& pa = a.getWorldTransform().getOrigin();
  const btVector3& pb = b.getWorldTransform().getOrigin();
  const btVector3 ha = static_cast<const btBoxShape*>(a.getCollisionShape())->getHalfExtentsWithMargin();
  const btVector3 hb = static_cast<const btBoxShape*>(b.getCollisionShape())->getHalfExtentsWithMargin();
  bool sure = true;
  for (int axis = 0; axis < 3; ++axis) {
    const float extents = ha[axis] + hb[axis];
    const float distance = std::fabs(pb[axis] - pa[axis]);
    const float separation = distance - extents;
    if (separation > 0.0f) return Verdict::Apart;
    const float doubt = kUnsureSteps * (distance + extents);
    sure = sure && separation < -doubt;
  }
  return sure ? Verdict::Overlap : Verdict::Unsure;
}

}  // namespace engine
