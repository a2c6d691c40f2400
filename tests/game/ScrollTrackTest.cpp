/*
 * Runs a scrolling belt for a number of frames and compares its texture offset with speed times
 * elapsed time, wrapped to less than one texture width. The component keeps the offset and writes
 * it to the renderer's own material, so a shared material stays untouched and a replacement
 * carries on from the same offset.
 */
#include "game/Scroll_Track.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ScrollTrackTest, TheMainTextureScrollsAndWrapsWithTheSignOfTheSpeed) {
  // Each expected offset is speed * frames * delta with whole widths dropped and the sign kept:
  // -0.3 * 10 * 0.5 is -1.5, which leaves -0.5.
  struct Case {
    float speed;
    int frames;
    float delta;
    float offset;
  } cases[] = {
      {0.05f, 10, 1.0f, 0.5f},
      {0.25f, 5, 1.0f, 0.25f},   // past one width, wrapped
      {-0.3f, 10, 0.5f, -0.5f},  // the other way, staying in (-1, 0]
      {-0.5f, 8, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::SceneObject& belt = world.CreateObject("Belt");
    auto& renderer = belt.AddComponent<engine::MeshRenderer>();
    const auto shared = std::make_shared<engine::Material>("Belt");
    renderer.SetSharedMaterial(shared);
    auto& track = belt.AddComponent<Scroll_Track>();
    track.scrollSpeed = c.speed;
    for (int frame = 0; frame < c.frames; ++frame) {
      world.Step(c.delta);
      const bool inRange = c.speed < 0 ? track.offset > -1.0f && track.offset <= 0.0f
                                       : track.offset >= 0.0f && track.offset < 1.0f;
      EXPECT_TRUE(inRange) << track.offset << " at speed " << c.speed;
    }
    EXPECT_NEAR(track.offset, c.offset, 1e-5f) << "speed " << c.speed;
    EXPECT_EQ(renderer.GetMaterial()->GetTextureOffset("_MainTex"), engine::Vector2(track.offset, 0));
    EXPECT_EQ(shared->MainTextureOffset(), engine::Vector2(0, 0)) << "its own material instance, not the shared one";
  }
}

TEST(ScrollTrackTest, ANewMaterialIsScrolledToo) {
  engine::World world;
  engine::SceneObject& belt = world.CreateObject("Belt");
  auto& renderer = belt.AddComponent<engine::MeshRenderer>();
  belt.AddComponent<Scroll_Track>().scrollSpeed = 0.1f;
  world.Run(2, 1.0f);
  // Two frames at 0.1 have brought the offset to 0.2, so the new material has to show 0.3 after
  // the next frame, not 0.1.
  renderer.SetSharedMaterial(std::make_shared<engine::Material>("Other"));
  world.Step(1.0f);
  EXPECT_NEAR(renderer.GetMaterial()->MainTextureOffset().x, 0.3f, 1e-5f);
}

}  // namespace
