#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/TriggerBoxDispatcher.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Ray hits filtered by the collider's layer, and by being a trigger.
struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layers, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layers(layers), hitTriggers(hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || (object->getUserIndex3() & BulletWorld::kTriggerTag) == 0;
  }
  std::uint32_t layers;
  bool hitTriggers;
};

}  // namespace

// Moved objects refresh their boxes when their move is applied, so the step
// itself refreshes only the bodies that Bullet moves.
class BulletWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(std::function<void()> refresh, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), refresh_(std::move(refresh)) {}
  void updateAabbs() override { refresh_(); }

 private:
  std::function<void()> refresh_;
};

BulletWorld::BulletWorld(const LayerMatrix& layers, std::function<void()> refreshMovingBodies,
                         std::uint32_t worldSerial)
    : layers_(layers),
      worldSerial_(worldSerial),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerBoxDispatcher>(configuration_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      emptyShape_(std::make_unique<btEmptyShape>()) {
  broadphase_ = std::make_unique<LayeredBroadphase>();
  dynamics_ = std::make_unique<DynamicsWorld>(std::move(refreshMovingBodies), dispatcher_.get(), broadphase_.get(),
                                              solver_.get(), configuration_.get());
  dynamics_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

// --- tags and membership --------------------------------------------------------

void BulletWorld::Tag(btCollisionObject& object, ObjectId collider, int flags) {
  object.setUserIndex(static_cast<int>(collider.index));
  object.setUserIndex2(static_cast<int>(collider.generation));
  object.setUserIndex3(flags);
}

ObjectId BulletWorld::TaggedCollider(const btCollisionObject& object) const {
  return {static_cast<std::uint32_t>(object.getUserIndex()), static_cast<std::uint32_t>(object.getUserIndex2()),
          worldSerial_};
}

bool BulletWorld::Contains(const btCollisionObject& object) { return object.getBroadphaseHandle() != nullptr; }

void BulletWorld::Insert(btCollisionObject& object, int layer, bool resting) {
  const int group = LayerMatrix::GroupOf(layer);
  const int mask = layers_.MaskOf(layer);
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    dynamics_->addRigidBody(body, group, mask);
  } else {
    dynamics_->addCollisionObject(&object, group, mask);
  }
  dynamics_->updateSingleAabb(&object);
  if (resting) MoveToFixedTree(object);
}

void BulletWorld::MoveToFixedTree(btCollisionObject& object) {
  broadphase_->MoveToFixedTree(*static_cast<btDbvtProxy*>(object.getBroadphaseHandle()));
}

// A pass moves every proxy whose box was not updated since the pass before
// into the fixed tree, allocating its nodes there, and its next move takes it
// back. A collider of an updating object that skipped a step's move (an actor
// paused for a frame) moves again soon: it is put back among this pass's
// updated proxies instead.
void BulletWorld::KeepMoversStaged() {
  const int resting = broadphase_->StageToRest();
  for (btDbvtProxy* proxy = broadphase_->m_stageRoots[resting]; proxy;) {
    btDbvtProxy* following = proxy->links[1];
    if (static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3() & kStaysMovingTag) {
      broadphase_->Restage(*proxy, broadphase_->m_stageCurrent);
    }
    proxy = following;
  }
}

bool BulletWorld::InFixedTree(const btCollisionObject& object) {
  return LayeredBroadphase::InFixedTree(*static_cast<const btDbvtProxy*>(object.getBroadphaseHandle()));
}

void BulletWorld::Extract(btCollisionObject& object) {
  if (Contains(object)) dynamics_->removeCollisionObject(&object);
}

void BulletWorld::UpdateAabb(btCollisionObject& object) { dynamics_->updateSingleAabb(&object); }

void BulletWorld::CleanPairs(btCollisionObject& object) {
  if (!Contains(object)) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
}

void BulletWorld::Refilter(int a, int b) {
  const int affected = LayerMatrix::GroupOf(a) | LayerMatrix::GroupOf(b);
  refiltered_.clear();
  const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (objects[i]->getBroadphaseHandle()->m_collisionFilterGroup & affected) refiltered_.push_back(objects[i]);
  }
  for (btCollisionObject* object : refiltered_) {
    const int layer = LayerMatrix::LayerOfGroup(object->getBroadphaseHandle()->m_collisionFilterGroup);
    const bool resting = InFixedTree(*object);
    Extract(*object);
    Insert(*object, layer, resting);
  }
}

void BulletWorld::SetGravity(const Vector3& gravity) { dynamics_->setGravity(ToBullet(gravity)); }

// --- the step ------------------------------------------------------------------------

void BulletWorld::Step(float seconds, bool simulate) {
  // Bullet rebalances a grown fixed tree over about a hundred passes; a tree
  // grown leaf by leaf (a level's zones made in a row) slows every pair search
  // until then, so it is rebalanced at once. Rebalancing reuses the tree's nodes.
  if (broadphase_->m_fixedleft > 0) {
    broadphase_->m_sets[btDbvtBroadphase::FIXED_SET].optimizeIncremental(broadphase_->m_fixedleft);
    broadphase_->m_fixedleft = 0;
  }
  KeepMoversStaged();
  if (simulate) {
    dynamics_->stepSimulation(seconds, 0);
    return;
  }
  dynamics_->getDispatchInfo().m_timeStep = seconds;
  dynamics_->performDiscreteCollisionDetection();
}

void BulletWorld::CollectContacts(ContactTracker<ContactPair>& contacts, std::vector<ContactPoint>& points) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    Collect(manifold, contacts, points);
    // Contacts that the solver does not use are found afresh in every step, so
    // that a point kept from an earlier step cannot make touching shapes
    // overlap. Pairs asleep on both sides keep theirs: Bullet skips them.
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    if ((body0->isActive() || body1->isActive()) && !dispatcher_->needsResponse(body0, body1)) manifold.clearManifold();
  }
  for (const auto& [body0, body1] : dispatcher_->BoxOverlaps()) {
    ContactPair pair;
    bool flipped = false;
    if (!Pair(*body0, *body1, pair, flipped)) continue;
    pair.firstPoint = static_cast<std::uint32_t>(points.size());
    pair.pointCount = 0;
    contacts.Add(pair);
  }
}

// Adds the manifold's pair when its shapes overlap, with its points for a solid pair.
void BulletWorld::Collect(const btPersistentManifold& manifold, ContactTracker<ContactPair>& contacts,
                          std::vector<ContactPoint>& points) const {
  const int count = manifold.getNumContacts();
  int first = 0;
  while (first < count && !(manifold.getContactPoint(first).getDistance() < 0.0f)) ++first;
  if (first == count) return;
  ContactPair pair;
  bool flipped = false;
  if (!Pair(*manifold.getBody0(), *manifold.getBody1(), pair, flipped)) return;
  pair.firstPoint = static_cast<std::uint32_t>(points.size());
  if (pair.kind == ContactKind::Collision) {
    for (int p = first; p < count; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (!(point.getDistance() < 0.0f)) continue;
      const Vector3 normal = FromBullet(point.m_normalWorldOnB);
      points.push_back({(FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f,
                        flipped ? -normal : normal, point.getDistance()});
    }
  }
  pair.pointCount = static_cast<std::uint32_t>(points.size()) - pair.firstPoint;
  contacts.Add(pair);
}

bool BulletWorld::Pair(const btCollisionObject& body0, const btCollisionObject& body1, ContactPair& pair,
                       bool& flipped) const {
  const int flags = body0.getUserIndex3() | body1.getUserIndex3();
  if (!(flags & (kTriggerTag | kDynamicTag))) return false;
  pair.a = TaggedCollider(body0);
  pair.b = TaggedCollider(body1);
  if (!pair.a || !pair.b) return false;
  // Normals are kept pointing from b towards a; Bullet's point from body1 to body0.
  flipped = pair.b < pair.a;
  if (flipped) std::swap(pair.a, pair.b);
  pair.kind = (flags & kTriggerTag) ? ContactKind::Trigger : ContactKind::Collision;
  return true;
}

// --- queries ----------------------------------------------------------------------

bool BulletWorld::RayTest(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layers,
                          bool hitTriggers, RayHit& hit) const {
  // Beyond the farthest corner of everything there is nothing to hit, and a
  // shorter ray keeps the hit fraction precise.
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  const Vector3 far = glm::max(glm::abs(origin - FromBullet(low)), glm::abs(origin - FromBullet(high)));
  const float length = std::min(maxDistance, Vec3::Magnitude(far) + 1.0f);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * length);
  LayerRayCallback callback(from, to, layers, hitTriggers);
  dynamics_->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  hit.collider = TaggedCollider(*callback.m_collisionObject);
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = Vec3::Normalized(FromBullet(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * length;
  return true;
}

// Bullet's pair cache and manifold list grow when more pairs meet than ever
// before and cannot reserve: adding and removing stand-ins grows them now.
void BulletWorld::ReservePairs(std::size_t pairs) {
  btOverlappingPairCache& cache = *broadphase_->getOverlappingPairCache();
  btCollisionObject standIn;
  standIn.setCollisionShape(emptyShape_.get());
  std::vector<btBroadphaseProxy> proxies(pairs + 1);
  for (std::size_t k = 0; k < proxies.size(); ++k) {
    proxies[k].m_uniqueId = -1 - static_cast<int>(k);  // apart from the real proxies' ids
    proxies[k].m_collisionFilterGroup = -1;
    proxies[k].m_collisionFilterMask = -1;
  }
  for (std::size_t k = 1; k < proxies.size(); ++k) cache.addOverlappingPair(&proxies[0], &proxies[k]);
  for (std::size_t k = 1; k < proxies.size(); ++k)
    cache.removeOverlappingPair(&proxies[0], &proxies[k], dispatcher_.get());
  std::vector<btPersistentManifold*> manifolds(pairs);
  for (btPersistentManifold*& manifold : manifolds) manifold = dispatcher_->getNewManifold(&standIn, &standIn);
  for (btPersistentManifold* manifold : manifolds) dispatcher_->releaseManifold(manifold);
  // The tree walks that find the pairs keep their pending node pairs on a stack
  // per tree that doubles when a walk goes deeper than ever; its capacity stays.
  constexpr std::size_t kLeastStack = 1024;
  for (btDbvt& tree : broadphase_->m_sets) tree.m_stkStack.reserve(static_cast<int>(std::max(kLeastStack, pairs)));
}

void BulletWorld::ReserveBoxOverlaps(std::size_t pairs) { dispatcher_->Reserve(pairs); }

std::size_t BulletWorld::PairCount() const {
  return static_cast<std::size_t>(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

}  // namespace engine
