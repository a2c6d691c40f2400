// The layered broadphase searches each moved proxy only against the trees
// holding a layer it meets. Whatever it skips, it must hold the pairs Bullet's
// own broadphase holds: two collision worlds, one over each, get the same objects and the
// same moves, and after every pass they must agree on the pairs whose boxes
// overlap, through a zone resting and moving again, a mover taken out, and a
// layer matrix change that lets the movers meet.

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/LayeredBroadphase.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int kMover = 8;
constexpr int kZone = 9;
constexpr int kMovers = 6;
constexpr int kZones = 4;

// Boxes are refreshed by the test where they move, as the engine does.
class StillWorld final : public btCollisionWorld {
 public:
  using btCollisionWorld::btCollisionWorld;
  void updateAabbs() override {}
};

using Pairs = std::vector<std::pair<int, int>>;

struct Side {
  explicit Side(std::unique_ptr<btDbvtBroadphase> phase)
      : dispatcher(&configuration), broadphase(std::move(phase)), world(&dispatcher, broadphase.get(), &configuration) {
    broadphase->m_deferedcollide = true;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  StillWorld world;
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  std::array<btCollisionObject, kMovers + kZones> objects;
};

class LayeredBroadphaseTest : public ::testing::Test {
 protected:
  LayeredBroadphaseTest() {
    layers.SetIgnored(kMover, kMover, true);
    layers.SetIgnored(kZone, kZone, true);
    auto phase = std::make_unique<LayeredBroadphase>();
    // Bullet's own search, over tree volumes grown as the layered one grows them.
    auto bullet = std::make_unique<btDbvtBroadphase>();
    bullet->m_prediction = LayeredBroadphase::kPrediction;
    sides[0] = std::make_unique<Side>(std::move(bullet));
    sides[1] = std::make_unique<Side>(std::move(phase));
    for (auto& side : sides) {
      for (int i = 0; i < kMovers + kZones; ++i) {
        btCollisionObject& object = side->objects[static_cast<std::size_t>(i)];
        object.setCollisionShape(&side->box);
        object.setUserIndex(i);
      }
    }
    for (int i = 0; i < kMovers; ++i) Add(i, kMover, btVector3(static_cast<float>(i) * 3.0f, 0.0f, 0.0f));
    for (int j = 0; j < kZones; ++j) Add(kMovers + j, kZone, btVector3(static_cast<float>(j) * 3.0f, 0.0f, 5.0f));
  }

  void Add(int index, int layer, const btVector3& position) {
    for (auto& side : sides) {
      btCollisionObject& object = side->objects[static_cast<std::size_t>(index)];
      object.getWorldTransform().setOrigin(position);
      side->world.addCollisionObject(&object, LayerMatrix::GroupOf(layer), layers.MaskOf(layer));
    }
  }

  void Remove(int index) {
    for (auto& side : sides) side->world.removeCollisionObject(&side->objects[static_cast<std::size_t>(index)]);
  }

  void Move(int index, const btVector3& by) {
    for (auto& side : sides) {
      btCollisionObject& object = side->objects[static_cast<std::size_t>(index)];
      object.getWorldTransform().setOrigin(object.getWorldTransform().getOrigin() + by);
      side->world.updateSingleAabb(&object);
    }
  }

  // The pairs in the cache whose boxes overlap: what the broadphase owes.
  static Pairs Overlapping(Side& side) {
    Pairs pairs;
    btBroadphasePairArray& array = side.broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int k = 0; k < array.size(); ++k) {
      const auto* a = static_cast<btDbvtProxy*>(array[k].m_pProxy0);
      const auto* b = static_cast<btDbvtProxy*>(array[k].m_pProxy1);
      if (!Intersect(a->leaf->volume, b->leaf->volume)) continue;
      const int first = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
      const int second = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
      pairs.emplace_back(std::min(first, second), std::max(first, second));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  // One pass on both sides; the pairs they agree on.
  Pairs Pass() {
    for (auto& side : sides) side->world.performDiscreteCollisionDetection();
    Pairs bullet = Overlapping(*sides[0]);
    EXPECT_EQ(bullet, Overlapping(*sides[1])) << "after pass " << passes;
    ++passes;
    return bullet;
  }

  LayerMatrix layers;
  std::array<std::unique_ptr<Side>, 2> sides;
  int passes = 0;
};

TEST_F(LayeredBroadphaseTest, HoldsBulletsPairsAsMoversCrossZones) {
  const btVector3 step(0.0f, 0.0f, 0.25f);
  std::size_t pairsSeen = 0;
  for (int pass = 0; pass < 40; ++pass) {
    for (int i = 0; i < kMovers; ++i) {
      if (i != 2 || pass <= 20) Move(i, step);
    }
    if (pass == 12) Move(kMovers + 1, btVector3(0.0f, 0.0f, 6.0f));  // a resting zone moves on ahead
    if (pass == 20) Remove(2);
    pairsSeen += Pass().size();
  }
  EXPECT_GT(pairsSeen, 0u);
}

TEST_F(LayeredBroadphaseTest, FindsMoversPairsOnceTheirLayerMeetsItself) {
  for (int pass = 0; pass < 4; ++pass) Pass();
  // As the physics world does on a matrix change: the layer's members again.
  layers.SetIgnored(kMover, kMover, false);
  for (int i = 0; i < kMovers; ++i) {
    Remove(i);
    Add(i, kMover, btVector3(static_cast<float>(i) * 0.8f, 0.0f, 0.0f));  // each overlapping the next
  }
  const Pairs pairs = Pass();
  EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.second < kMovers; }),
            kMovers - 1);
}

TEST_F(LayeredBroadphaseTest, ZonesMeetingMoversOnlyInTheMovingTreeAreFound) {
  // Movers stand still and rest; a zone comes to them: the moving tree holds
  // only the zone, the fixed tree the movers.
  for (int pass = 0; pass < 4; ++pass) Pass();
  Move(kMovers, btVector3(0.0f, 0.0f, -5.0f));
  const Pairs pairs = Pass();
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::pair{0, kMovers}), pairs.end());
}

}  // namespace
