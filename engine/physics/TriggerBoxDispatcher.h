#pragma once
// Bullet's collision dispatcher with a shortcut for the pairs that most of a
// level's are: a trigger and another collider, both static objects (no rigid
// body) with unrotated boxes. Whether such boxes overlap follows from the
// boxes alone, by the face test of Bullet's box-box algorithm on each axis, so
// the pair needs no contact manifold. Pairs too close to touching for that
// test to agree with Bullet's contact depths, and all other pairs, go through
// Bullet's narrowphase.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstddef>
#include <utility>
#include <vector>

class btCollisionObject;

namespace engine {

class TriggerBoxDispatcher final : public btCollisionDispatcher {
 public:
  using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;

  explicit TriggerBoxDispatcher(btCollisionConfiguration* configuration);

  // The last collision pass's overlapping pairs that the shortcut found.
  const std::vector<ObjectPair>& BoxOverlaps() const { return boxOverlaps_; }
  // Room for `pairs` such pairs, so that passes with fewer allocate nothing.
  void Reserve(std::size_t pairs);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  enum class Verdict { Apart, Overlap, Unsure };

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool Eligible(const btCollisionObject& a, const btCollisionObject& b);
  static Verdict Compare(const btCollisionObject& a, const btCollisionObject& b);

  std::vector<ObjectPair> boxOverlaps_;
};

}  // namespace engine
