#include "engine/physics/LayeredBroadphase.h"

#include <bit>

namespace engine {

namespace {

void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
  if (proxy.links[0]) {
    proxy.links[0]->links[1] = proxy.links[1];
  } else {
    list = proxy.links[1];
  }
  if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}

void Link(btDbvtProxy& proxy, btDbvtProxy*& list) {
  proxy.links[0] = nullptr;
  proxy.links[1] = list;
  if (list) list->links[0] = &proxy;
  list = &proxy;
}

// What Bullet's own walk does with a pair of leaves.
struct PairCollider final : btDbvt::ICollide {
  explicit PairCollider(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
};

}  // namespace

LayeredBroadphase::LayeredBroadphase(const LayerMatrix& layers) : layers_(layers) { m_deferedcollide = true; }

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  Count(*static_cast<btDbvtProxy*>(proxy), kMoving, 1);
  return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto& dbvtProxy = *static_cast<btDbvtProxy*>(proxy);
  Count(dbvtProxy, InFixedTree(dbvtProxy) ? kFixed : kMoving, -1);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  const auto& dbvtProxy = *static_cast<btDbvtProxy*>(proxy);
  const bool wasFixed = InFixedTree(dbvtProxy);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  if (wasFixed && !InFixedTree(dbvtProxy)) {
    Count(dbvtProxy, kFixed, -1);
    Count(dbvtProxy, kMoving, 1);
  }
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The pass rests this stage's proxies before it walks.
  for (btDbvtProxy* proxy = m_stageRoots[StageToRest()]; proxy; proxy = proxy->links[1]) {
    Count(*proxy, kMoving, -1);
    Count(*proxy, kFixed, 1);
  }
  if (WalksMovingPairs()) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    return;
  }
  // Bullet's pass without its walks: rebalancing, resting, dropping the
  // pairs whose boxes parted.
  m_deferedcollide = false;
  collide(dispatcher);
  m_deferedcollide = true;
  if (WalksFixedPairs()) WalkMovingAgainstFixed();
  performDeferredRemoval(dispatcher);
}

void LayeredBroadphase::MoveToFixedTree(btDbvtProxy& proxy) {
  if (InFixedTree(proxy)) return;
  Count(proxy, kMoving, -1);
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, m_stageRoots[STAGECOUNT]);
  m_sets[kMoving].remove(proxy.leaf);
  proxy.leaf = m_sets[kFixed].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
  proxy.stage = STAGECOUNT;
  Count(proxy, kFixed, 1);
  m_fixedleft = m_sets[kFixed].m_leaves;
  m_needcleanup = true;
}

void LayeredBroadphase::Restage(btDbvtProxy& proxy, int stage) {
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, m_stageRoots[stage]);
  proxy.stage = stage;
}

bool LayeredBroadphase::WalksMovingPairs() const {
  return unlayered_[kMoving] > 0 || Meet(present_[kMoving], present_[kMoving]);
}

bool LayeredBroadphase::WalksFixedPairs() const {
  return unlayered_[kMoving] > 0 || unlayered_[kFixed] > 0 || Meet(present_[kMoving], present_[kFixed]);
}

// A proxy's filter is its layer's: the physics world adds every collider with
// its layer's group and mask, and adds a layer's members again when the
// matrix changes. A filter of any other form counts as one that meets all.
void LayeredBroadphase::Count(const btDbvtProxy& proxy, Tree tree, int delta) {
  const auto group = static_cast<std::uint32_t>(proxy.m_collisionFilterGroup);
  if (!std::has_single_bit(group)) {
    unlayered_[tree] += delta;
    return;
  }
  const int layer = std::countr_zero(group);
  int& count = counts_[tree][static_cast<std::size_t>(layer)];
  count += delta;
  if (count > 0) {
    present_[tree] |= group;
  } else {
    present_[tree] &= ~group;
  }
}

bool LayeredBroadphase::Meet(std::uint32_t a, std::uint32_t b) const {
  for (std::uint32_t left = a; left != 0; left &= left - 1) {
    if (static_cast<std::uint32_t>(layers_.MaskOf(std::countr_zero(left))) & b) return true;
  }
  return false;
}

void LayeredBroadphase::WalkMovingAgainstFixed() {
  PairCollider collider(*this);
  m_sets[kMoving].collideTTpersistentStack(m_sets[kMoving].m_root, m_sets[kFixed].m_root, collider);
}

}  // namespace engine
