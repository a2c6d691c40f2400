#include "bench/BulletRunner.h"

namespace bench {
namespace {

constexpr int kMoverGroup = 1 << 6;
constexpr int kZoneGroup = 1 << 7;

// A mover reaches at most one zone at a time (zones are 2 apart across its
// path and 20 along it), so the pools never need more than one entry per mover.
btDefaultCollisionConstructionInfo PoolSizes(int movers) {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = movers;
  info.m_defaultMaxCollisionAlgorithmPoolSize = movers;
  return info;
}

}  // namespace

BulletRunner::BulletRunner(int movers)
    : configuration_(PoolSizes(movers)),
      moverCount_(movers),
      zoneCount_(runner::ZoneCount(movers)),
      movers_(new btCollisionObject[movers]),
      zones_(new btCollisionObject[runner::ZoneCount(movers)]),
      speed_(movers, runner::kStartSpeed),
      timer_(movers, 0.0f) {
  broadphase_.m_deferedcollide = true;
  world_.setForceUpdateAllAabbs(false);
  for (int i = 0; i < moverCount_; ++i) {
    const runner::Point start = runner::MoverStart(i);
    btCollisionObject& mover = movers_[i];
    mover.setCollisionShape(&moverShape_);
    mover.getWorldTransform().setOrigin(btVector3(start.x, start.y, start.z));
    mover.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    mover.setActivationState(DISABLE_DEACTIVATION);
    mover.setUserIndex(i);
    world_.addCollisionObject(&mover, kMoverGroup, kZoneGroup);
  }
  for (int j = 0; j < zoneCount_; ++j) {
    const runner::Point centre = runner::ZoneCentre(j);
    btCollisionObject& zone = zones_[j];
    zone.setCollisionShape(&zoneShape_);
    zone.getWorldTransform().setOrigin(btVector3(centre.x, centre.y, centre.z));
    zone.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Sleeping objects keep their bounds: the world refreshes only the movers.
    zone.setActivationState(ISLAND_SLEEPING);
    zone.setUserIndex(j);
    world_.addCollisionObject(&zone, kZoneGroup, kMoverGroup);
  }
  pairs_.Reserve(static_cast<std::size_t>(movers));
  ReservePairs(movers);
  Settle();
}

// Bullet's pair cache and manifold list have no reserve; both grow when more
// pairs overlap at once than ever before. Adding and removing placeholders
// grows them before the first frame.
void BulletRunner::ReservePairs(int pairs) {
  if (moverCount_ == 0 || zoneCount_ == 0) return;
  std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(pairs) + 1);
  for (std::size_t k = 0; k < proxies.size(); ++k) {
    proxies[k].m_uniqueId = -1 - static_cast<int>(k);  // apart from the real proxies' ids
    proxies[k].m_collisionFilterGroup = k == 0 ? kMoverGroup : kZoneGroup;
    proxies[k].m_collisionFilterMask = k == 0 ? kZoneGroup : kMoverGroup;
  }
  btOverlappingPairCache* cache = broadphase_.getOverlappingPairCache();
  for (std::size_t k = 1; k < proxies.size(); ++k) cache->addOverlappingPair(&proxies[0], &proxies[k]);
  for (std::size_t k = 1; k < proxies.size(); ++k) cache->removeOverlappingPair(&proxies[0], &proxies[k], &dispatcher_);

  std::vector<btPersistentManifold*> manifolds(static_cast<std::size_t>(pairs));
  for (auto& manifold : manifolds) manifold = dispatcher_.getNewManifold(&movers_[0], &zones_[0]);
  for (auto* manifold : manifolds) dispatcher_.releaseManifold(manifold);
  // The tree walk's stack of pending node pairs doubles when a walk goes
  // deeper than ever; room for one pair per mover covers it.
  broadphase_.m_sets[btDbvtBroadphase::DYNAMIC_SET].m_stkStack.reserve(pairs);
}

// The broadphase moves objects that did not move for a few passes into its
// fixed tree, which allocates; passes without motion do that before the
// first frame. Pairs found here are not counted: counting starts with the
// first step.
void BulletRunner::Settle() {
  for (int pass = 0; pass < btDbvtBroadphase::STAGECOUNT; ++pass) world_.performDiscreteCollisionDetection();
}

BulletRunner::~BulletRunner() {
  for (int j = zoneCount_ - 1; j >= 0; --j) world_.removeCollisionObject(&zones_[j]);
  for (int i = moverCount_ - 1; i >= 0; --i) world_.removeCollisionObject(&movers_[i]);
}

void BulletRunner::Frame() {
  for (int steps = clock_.Advance(runner::kFrameDelta); steps > 0; --steps) Step();
  for (float& timer : timer_) timer = runner::AdvanceTimer(timer, runner::kFrameDelta);
}

void BulletRunner::Step() {
  for (int i = 0; i < moverCount_; ++i) {
    btTransform placement = movers_[i].getWorldTransform();
    placement.getOrigin().setZ(placement.getOrigin().getZ() + speed_[i] * runner::kFixedStep);
    movers_[i].setWorldTransform(placement);
  }
  world_.performDiscreteCollisionDetection();
  pairs_.BeginStep();
  CollectOverlaps();
  FinishRunnerStep(pairs_, speed_, counts_);
}

// A pair overlaps when its manifold holds a penetrating point: points at
// distance zero are touching faces, positive ones are only near.
void BulletRunner::CollectOverlaps() {
  for (int m = 0, count = dispatcher_.getNumManifolds(); m < count; ++m) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
    bool penetrating = false;
    for (int p = 0; p < manifold->getNumContacts() && !penetrating; ++p) {
      penetrating = manifold->getContactPoint(p).getDistance() < 0.0f;
    }
    if (!penetrating) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    const btCollisionObject* mover = a->isStaticObject() ? b : a;
    const btCollisionObject* zone = a->isStaticObject() ? a : b;
    pairs_.Add(
        MoverZonePair(static_cast<std::uint32_t>(mover->getUserIndex()), static_cast<std::uint32_t>(zone->getUserIndex())));
  }
}

}  // namespace bench
