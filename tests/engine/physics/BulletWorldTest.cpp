// Bullet moves a proxy whose box was not updated in a pass into its fixed
// tree, allocating tree nodes, and back at its next move. A static collider
// tagged as staying in the moving tree (one on an updating object) is kept
// there over the steps it rests, and still pairs as before.

#include "engine/physics/BulletWorld.h"
#include "engine/physics/LayerMatrix.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

bool InFixedTree(const btCollisionObject& object) {
  return static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->stage == btDbvtBroadphase::STAGECOUNT;
}

TEST(BulletWorldTest, AColliderTaggedAsMovingStaysInTheMovingTreeWhileItRests) {
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  btCollisionObject mover;
  btCollisionObject zone;
  btCollisionObject other;
  LayerMatrix layers;
  BulletWorld bullet(layers, [] {}, 1);  // after its members: it goes first
  for (btCollisionObject* object : {&mover, &zone, &other}) object->setCollisionShape(&shape);
  BulletWorld::Tag(mover, {1, 1, 1}, BulletWorld::kStaysMovingTag);
  BulletWorld::Tag(zone, {2, 1, 1}, BulletWorld::kTriggerTag);
  BulletWorld::Tag(other, {3, 1, 1}, 0);
  zone.getWorldTransform().setOrigin(btVector3(3.0f, 0.0f, 0.0f));
  other.getWorldTransform().setOrigin(btVector3(-3.0f, 0.0f, 0.0f));
  bullet.Insert(mover, 0);
  bullet.Insert(zone, 0, true);
  bullet.Insert(other, 0);

  for (int step = 0; step < 4; ++step) bullet.Step(0.02f, false);
  EXPECT_FALSE(InFixedTree(mover));
  EXPECT_TRUE(InFixedTree(other)) << "an untagged resting proxy takes Bullet's own move";
  EXPECT_EQ(bullet.PairCount(), 0u);

  mover.getWorldTransform().setOrigin(btVector3(2.5f, 0.0f, 0.0f));
  bullet.UpdateAabb(mover);
  bullet.Step(0.02f, false);
  EXPECT_EQ(bullet.PairCount(), 1u) << "the kept proxy meets the fixed tree's";
  for (int step = 0; step < 4; ++step) bullet.Step(0.02f, false);
  EXPECT_FALSE(InFixedTree(mover));
  EXPECT_EQ(bullet.PairCount(), 1u) << "its pair stays while both rest";
}

}  // namespace
