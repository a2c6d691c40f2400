#pragma once
// A world with pile templates: a unit crate, a crate whose renderer sits on a
// child lifted by one unit, and a template with no renderer at all; and a
// ground box on layer 8 whose top is at y = 0.

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr int kGroundLayer = 8;

class PileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::Clear();
    engine::Random::InitState(1234);
    crate = &world.CreateTemplate("Crate");
    crate->AddComponent<engine::MeshRenderer>();
    lifted = &world.CreateTemplate("Lifted");
    world.CreateObject("Mesh", &lifted->GetTransform()).AddComponent<engine::MeshRenderer>();
    lifted->GetTransform().GetChild(0)->SetLocalPosition({0, 1, 0});
    bare = &world.CreateTemplate("Bare");
  }

  engine::SceneObject& AddGround(float topY, int layer = kGroundLayer) {
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(layer);
    ground.GetTransform().SetPosition({0, topY - 0.5f, 0});
    ground.GetTransform().SetLocalScale({100, 1, 100});
    ground.AddComponent<engine::BoxCollider>();
    return ground;
  }

  static std::vector<engine::Ref<engine::SceneObject>> Only(engine::SceneObject* object) { return {object}; }

  engine::World world;
  engine::SceneObject* crate = nullptr;
  engine::SceneObject* lifted = nullptr;
  engine::SceneObject* bare = nullptr;
};
