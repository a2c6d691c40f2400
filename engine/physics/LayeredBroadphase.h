#pragma once
// Bullet's dbvt broadphase with its pair search done per moved proxy, and
// told which layers its trees hold. A proxy whose box grew out of its tree
// volume, or that joined, is searched against both trees there and then
// (Bullet's immediate search), but not against a tree without a layer its
// filter takes: a crowd whose layer ignores itself is never searched against
// itself. The pass then only rebalances, rests the proxies that stayed put
// and drops the pairs whose boxes parted. The pairs found are Bullet's; only
// the order in which they join the pair cache differs.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine {

class LayeredBroadphase final : public btDbvtBroadphase {
 public:
  static constexpr int kLayerCount = 32;
  // A moved proxy's tree volume reaches this many half sizes ahead along its
  // motion, so that a walker or a car (a few tenths of its size per step)
  // stays inside it for several steps instead of being reinserted and
  // searched at every one.
  static constexpr btScalar kPrediction = 2;

  LayeredBroadphase();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

  static bool InFixedTree(const btDbvtProxy& proxy) { return proxy.stage == STAGECOUNT; }
  // What a pass does to a proxy that stayed put for all its stages: out of
  // the stage lists and the moving tree, into the fixed tree, marked for
  // rebalancing. Its first move takes it back, as for any proxy there.
  void MoveToFixedTree(btDbvtProxy& proxy);
  // The stage list the next pass moves into the fixed tree.
  int StageToRest() const { return (m_stageCurrent + 1) % STAGECOUNT; }
  // Moves a proxy of the moving tree to another stage list.
  void Restage(btDbvtProxy& proxy, int stage);

 private:
  enum Tree : int { kMoving = DYNAMIC_SET, kFixed = FIXED_SET };

  static Tree TreeOf(const btDbvtProxy& proxy) { return InFixedTree(proxy) ? kFixed : kMoving; }
  void Count(const btDbvtProxy& proxy, Tree tree, int delta);
  void Transfer(const btDbvtProxy& proxy, Tree from, Tree to);
  void FindPairs(btDbvtProxy& proxy);
  bool Reaches(const btDbvtProxy& proxy, Tree tree) const;

  // Per tree: proxies on each layer (a one-bit filter group), the layers with
  // any, and proxies of other groups, which every proxy is searched against.
  std::array<std::array<int, kLayerCount>, 2> counts_{};
  std::array<std::uint32_t, 2> present_{};
  std::array<int, 2> unlayered_{};
};

}  // namespace engine
