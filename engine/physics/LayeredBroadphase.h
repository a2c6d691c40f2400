#pragma once
// Bullet's dbvt broadphase, told which layers its trees hold. Its pair search
// walks the moving tree against itself and against the fixed tree every
// step; a walk between trees whose layers cannot meet finds only pairs the
// filter refuses, so it is skipped. The pairs found are Bullet's; only the
// order in which they join the pair cache may differ.

#include "engine/physics/LayerMatrix.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine {

class LayeredBroadphase final : public btDbvtBroadphase {
 public:
  explicit LayeredBroadphase(const LayerMatrix& layers);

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

  // Whether the next pass walks the moving tree against itself and against
  // the fixed tree.
  bool WalksMovingPairs() const;
  bool WalksFixedPairs() const;

 private:
  enum Tree : int { kMoving = 0, kFixed = 1 };

  void Count(const btDbvtProxy& proxy, Tree tree, int delta);
  bool Meet(std::uint32_t a, std::uint32_t b) const;
  void WalkMovingAgainstFixed();

  const LayerMatrix& layers_;
  // Per tree: proxies on each layer, the layers with any, and proxies whose
  // filter is not their layer's (for them every walk runs).
  std::array<std::array<int, LayerMatrix::kLayerCount>, 2> counts_{};
  std::array<std::uint32_t, 2> present_{};
  std::array<int, 2> unlayered_{};
};

}  // namespace engine
