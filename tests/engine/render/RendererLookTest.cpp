/*
 * Checks that a renderer's colour and material can change without touching a material shared with
 * others. Setting a different colour makes an own copy, while overlays lie on top of the look and
 * are taken off by token, in any order. Removing the last overlay has to bring back the very
 * material that was there before, not an equal one.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

class RendererLookTest : public ::testing::Test {
 protected:
  World world;
  std::shared_ptr<Material> shared = std::make_shared<Material>("Shared");
  // Members are initialised in the order they are declared, and MakeRenderer uses both the world
  // and the shared material, so these must stay below them.
  MeshRenderer& painted = MakeRenderer();
  MeshRenderer& neighbour = MakeRenderer();

  MeshRenderer& MakeRenderer() {
    auto& renderer = world.CreateObject("Box").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    return renderer;
  }
};

TEST_F(RendererLookTest, ColourIsCopiedOnWriteOnly) {
  EXPECT_EQ(painted.GetColor(), Color::White());
  painted.SetColor(Color::White());
  EXPECT_EQ(painted.SharedMaterial(), shared) << "reading, or writing the same colour, makes no copy";
  painted.SetColor(Color::Red());
  EXPECT_NE(painted.SharedMaterial(), shared);
  EXPECT_EQ(painted.GetColor(), Color::Red());
  EXPECT_EQ(neighbour.GetColor(), Color::White());
  EXPECT_EQ(shared->color, Color::White());
}

struct RemovalOrder {
  const char* name;
  std::vector<int> order;  // indexes of the overlays, in the order they are removed
  std::vector<Color> shown;  // the colour after each removal
};

class OverlayOrderTest : public RendererLookTest, public ::testing::WithParamInterface<RemovalOrder> {};

TEST_P(OverlayOrderTest, OverlappingOverlaysEndOnTheLookBeforeTheFirst) {
  // A braced list is evaluated from left to right, so red goes on first and blue last, and the
  // indexes in the order match.
  const std::vector<std::uint32_t> tokens{painted.OverlayColor(Color::Red()), painted.OverlayColor(Color::Green()),
                                          painted.OverlayColor(Color::Blue())};
  std::vector<Color> shown;
  for (int index : GetParam().order) {
    EXPECT_TRUE(painted.RemoveOverlay(tokens[static_cast<std::size_t>(index)]));
    shown.push_back(painted.GetColor());
  }
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(painted.SharedMaterial(), shared) << "the shared material is back, not a copy";
  EXPECT_EQ(shared->color, Color::White());
  // A token already used removes nothing and returns false.
  EXPECT_FALSE(painted.RemoveOverlay(tokens[0]));
}

// The newest overlay left is the one shown. For MiddleFirst, taking green away leaves blue on top,
// taking blue away uncovers red, and without red the white of the material returns.
INSTANTIATE_TEST_SUITE_P(
    Renderer, OverlayOrderTest,
    ::testing::Values(RemovalOrder{"NewestFirst", {2, 1, 0}, {Color::Green(), Color::Red(), Color::White()}},
                      RemovalOrder{"OldestFirst", {0, 1, 2}, {Color::Blue(), Color::Blue(), Color::White()}},
                      RemovalOrder{"MiddleFirst", {1, 2, 0}, {Color::Blue(), Color::Red(), Color::White()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererLookTest, MaterialOverlayPutsBackAnOwnInstanceWithItsColour) {
  painted.SetColor(Color::Red());
  const std::shared_ptr<Material> own = painted.SharedMaterial();
  const std::uint32_t gold = painted.OverlayMaterial(std::make_shared<Material>("Gold"));
  const std::uint32_t tint = painted.OverlayColor(Color::Blue());
  EXPECT_EQ(painted.GetColor(), Color::Blue());
  // Takes the lower overlay away while the tint still lies above it; the tint must not bring the
  // gold material back when it goes.
  painted.RemoveOverlay(gold);
  painted.RemoveOverlay(tint);
  EXPECT_EQ(painted.SharedMaterial(), own);
  EXPECT_EQ(painted.GetColor(), Color::Red());
  EXPECT_EQ(painted.OverlayCount(), 0u);
}

}  // namespace
