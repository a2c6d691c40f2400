#pragma once
// The runner scene written directly on Bullet: collision objects in a
// collision world, no engine objects. Tuned as far as Bullet allows: filter
// groups keep movers from pairing with movers, zones are static and sleeping
// so that only movers get their bounds refreshed, and the broadphase searches
// pairs once per step instead of on every move.

#include "bench/OverlapPairs.h"
#include "bench/RunnerScene.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace bench {

class BulletRunner {
 public:
  explicit BulletRunner(int movers);
  ~BulletRunner();
  BulletRunner(const BulletRunner&) = delete;
  BulletRunner& operator=(const BulletRunner&) = delete;

  void Frame();
  runner::Counts Counts() const { return counts_; }

 private:
  void ReservePairs(int pairs);
  void Settle();
  void Step();
  void CollectOverlaps();

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  btBoxShape moverShape_{btVector3(runner::kMoverHalfSize, runner::kMoverHalfSize, runner::kMoverHalfSize)};
  btBoxShape zoneShape_{btVector3(runner::kZoneHalfSize, runner::kZoneHalfSize, runner::kZoneHalfSize)};
  int moverCount_ = 0;
  int zoneCount_ = 0;
  std::unique_ptr<btCollisionObject[]> movers_;
  std::unique_ptr<btCollisionObject[]> zones_;
  std::vector<float> speed_;
  std::vector<float> timer_;

  OverlapPairs pairs_;
  runner::StepClock clock_;
  runner::Counts counts_;
};

}  // namespace bench
