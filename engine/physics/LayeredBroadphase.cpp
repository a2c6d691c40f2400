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

// What Bullet's own search does with a leaf met.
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

// Bullet's own proxy calls are kept from searching (their deferred form); the
// search is done here, per proxy, and the pass is run without its walks.
LayeredBroadphase::LayeredBroadphase() {
  m_deferedcollide = true;
  m_prediction = kPrediction;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  auto& dbvtProxy = *static_cast<btDbvtProxy*>(proxy);
  Count(dbvtProxy, kMoving, 1);
  FindPairs(dbvtProxy);
  return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto& dbvtProxy = *static_cast<btDbvtProxy*>(proxy);
  Count(dbvtProxy, TreeOf(dbvtProxy), -1);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// Bullet's update keeps a proxy's tree volume while it holds the new box; it
// searches only when the volume was set anew.
void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  auto& dbvtProxy = *static_cast<btDbvtProxy*>(proxy);
  const Tree before = TreeOf(dbvtProxy);
  const btDbvtVolume volume = dbvtProxy.leaf->volume;
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  const Tree after = TreeOf(dbvtProxy);
  if (before != after) Transfer(dbvtProxy, before, after);
  if (before != after || NotEqual(volume, dbvtProxy.leaf->volume)) FindPairs(dbvtProxy);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  for (btDbvtProxy* proxy = m_stageRoots[StageToRest()]; proxy; proxy = proxy->links[1]) {
    Transfer(*proxy, kMoving, kFixed);
  }
  m_deferedcollide = false;
  collide(dispatcher);
  m_deferedcollide = true;
  performDeferredRemoval(dispatcher);
}

void LayeredBroadphase::MoveToFixedTree(btDbvtProxy& proxy) {
  if (InFixedTree(proxy)) return;
  Transfer(proxy, kMoving, kFixed);
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, m_stageRoots[STAGECOUNT]);
  m_sets[kMoving].remove(proxy.leaf);
  proxy.leaf = m_sets[kFixed].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
  proxy.stage = STAGECOUNT;
  m_fixedleft = m_sets[kFixed].m_leaves;
  m_needcleanup = true;
}

void LayeredBroadphase::Restage(btDbvtProxy& proxy, int stage) {
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, m_stageRoots[stage]);
  proxy.stage = stage;
}

void LayeredBroadphase::Count(const btDbvtProxy& proxy, Tree tree, int delta) {
  const auto group = static_cast<std::uint32_t>(proxy.m_collisionFilterGroup);
  if (!std::has_single_bit(group)) {
    unlayered_[tree] += delta;
    return;
  }
  int& count = counts_[tree][static_cast<std::size_t>(std::countr_zero(group))];
  count += delta;
  if (count > 0) {
    present_[tree] |= group;
  } else {
    present_[tree] &= ~group;
  }
}

void LayeredBroadphase::Transfer(const btDbvtProxy& proxy, Tree from, Tree to) {
  Count(proxy, from, -1);
  Count(proxy, to, 1);
}

void LayeredBroadphase::FindPairs(btDbvtProxy& proxy) {
  PairCollider collider(*this);
  for (const Tree tree : {kFixed, kMoving}) {
    if (Reaches(proxy, tree)) m_sets[tree].collideTTpersistentStack(m_sets[tree].m_root, proxy.leaf, collider);
  }
}

// Bullet pairs two proxies only when each one's group is in the other's
// mask, so a tree without a group in this proxy's mask holds no pair for it.
bool LayeredBroadphase::Reaches(const btDbvtProxy& proxy, Tree tree) const {
  return unlayered_[tree] > 0 || (static_cast<std::uint32_t>(proxy.m_collisionFilterMask) & present_[tree]) != 0;
}

}  // namespace engine
