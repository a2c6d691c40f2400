// A trigger pair of two unrotated boxes is decided from the boxes alone; every
// other trigger pair goes through Bullet's narrowphase. Either way the answer
// must be Bullet's own: the pair overlaps when its contact test gives a point
// below zero distance. Checked against Bullet itself where the boxes nearly
// touch, far from the origin too, and for rotated boxes and spheres.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kZoneHalf = 1.0f;
constexpr float kVisitorHalf = 0.5f;  // half the box's size, the sphere's radius

class EnterCounter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

struct Case {
  Vector3 zone;
  Vector3 visitor;
  Quaternion rotation = Quat::Identity;  // of the visitor
  bool sphere = false;
};

// Bullet's answer for one pair from a collision pass, as in a physics step:
// any contact point below zero distance.
bool BulletOverlaps(const Case& c) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btBoxShape zoneShape(btVector3(kZoneHalf, kZoneHalf, kZoneHalf));
  std::unique_ptr<btCollisionShape> visitorShape;
  if (c.sphere) {
    visitorShape = std::make_unique<btSphereShape>(kVisitorHalf);
  } else {
    visitorShape = std::make_unique<btBoxShape>(btVector3(kVisitorHalf, kVisitorHalf, kVisitorHalf));
  }
  btCollisionObject zone;
  zone.setCollisionShape(&zoneShape);
  zone.getWorldTransform().setOrigin(btVector3(c.zone.x, c.zone.y, c.zone.z));
  btCollisionObject visitor;
  visitor.setCollisionShape(visitorShape.get());
  visitor.setWorldTransform(btTransform(btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w),
                                        btVector3(c.visitor.x, c.visitor.y, c.visitor.z)));
  world.addCollisionObject(&zone);
  world.addCollisionObject(&visitor);
  world.performDiscreteCollisionDetection();
  bool penetrating = false;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      penetrating = penetrating || manifold.getContactPoint(p).getDistance() < 0.0f;
    }
  }
  world.removeCollisionObject(&visitor);
  world.removeCollisionObject(&zone);
  return penetrating;
}

// The engine's answer for all cases at once, each pair apart from the others.
std::vector<bool> EngineOverlaps(const std::vector<Case>& cases) {
  World world;
  std::vector<EnterCounter*> zones;
  std::vector<SceneObject*> visitors;
  world.BeginActivationBatch();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SceneObject& zone = world.CreateObject("Zone" + std::to_string(i));
    zone.GetTransform().SetPosition(cases[i].zone);
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = Vector3(2.0f * kZoneHalf);
    box.isTrigger = true;
    zones.push_back(&zone.AddComponent<EnterCounter>());
    SceneObject& visitor = world.CreateObject("Visitor" + std::to_string(i));
    visitor.GetTransform().SetPosition(cases[i].zone + Vector3(0.0f, 100.0f, 0.0f));
    if (cases[i].sphere) {
      visitor.AddComponent<SphereCollider>().radius = kVisitorHalf;
    } else {
      visitor.AddComponent<BoxCollider>().size = Vector3(2.0f * kVisitorHalf);
    }
    visitors.push_back(&visitor);
  }
  world.EndActivationBatch();
  world.Step(0.02f);
  // Moved in from afar, as a script would move them.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    visitors[i]->GetTransform().SetPositionAndRotation(cases[i].visitor, cases[i].rotation);
  }
  world.Step(0.02f);
  std::vector<bool> overlaps;
  for (const EnterCounter* zone : zones) overlaps.push_back(zone->enters > 0);
  return overlaps;
}

// Where the next case's zone goes: apart from every other case's.
Vector3 NextZone(const std::vector<Case>& cases, const Vector3& origin) {
  return origin + Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(cases.size()));
}

// Visitors at float positions a few steps either side of `touching` from the
// zone along x, where the visitor's face meets the zone's.
void AddNearTouching(std::vector<Case>& cases, const Vector3& origin, const Quaternion& rotation, bool sphere,
                     float touching) {
  float x = origin.x + touching;
  for (int step = 0; step < 24; ++step) x = std::nextafter(x, -INFINITY);
  for (int step = 0; step < 48; ++step) {
    const Vector3 zone = NextZone(cases, origin);
    cases.push_back({zone, Vector3(x, zone.y, zone.z), rotation, sphere});
    x = std::nextafter(x, INFINITY);
  }
}

TEST(TriggerBoxShortcutTest, AgreesWithBulletsOwnContactTestNearTouching) {
  std::vector<Case> cases;
  const float faces = kZoneHalf + kVisitorHalf;
  const Quaternion turned = Quat::Euler({0.0f, 45.0f, 0.0f});
  for (const Vector3& origin :
       {Vector3(0.0f), Vector3(30.0f, 0.0f, 0.0f), Vector3(300.0f, 0.0f, 0.0f), Vector3(-4096.5f, 7.0f, 1000.0f)}) {
    AddNearTouching(cases, origin, Quat::Identity, false, faces);
    AddNearTouching(cases, origin, turned, false, kZoneHalf + kVisitorHalf * std::sqrt(2.0f));
    AddNearTouching(cases, origin, Quat::Identity, true, faces);
    // Deep inside, and the same depth on all three axes.
    const Vector3 deep = NextZone(cases, origin);
    cases.push_back({deep, deep + Vector3(0.25f, 0.0f, 0.0f)});
    const Vector3 corner = NextZone(cases, origin);
    cases.push_back({corner, corner + Vector3(0.5f, -0.5f, 0.5f)});
  }
  const std::vector<bool> engine = EngineOverlaps(cases);
  int overlapping = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const bool bullet = BulletOverlaps(cases[i]);
    overlapping += bullet ? 1 : 0;
    EXPECT_EQ(engine[i], bullet) << "case " << i << ": visitor at " << ToString(cases[i].visitor) << ", zone at "
                                 << ToString(cases[i].zone) << (cases[i].sphere ? ", sphere" : ", box");
  }
  // Both answers occur on every row of near-touching cases.
  EXPECT_GT(overlapping, static_cast<int>(cases.size()) / 4);
  EXPECT_LT(overlapping, static_cast<int>(cases.size()) * 3 / 4);
}

}  // namespace
