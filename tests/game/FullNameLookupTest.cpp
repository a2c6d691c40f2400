// The game layer's PlayerController and UIManager share their short names
// with the framework's; every lookup by name goes by the full name.

#include "game/PlayerController.h"
#include "game/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"
#include "flow/PlayerController.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"

#include <gtest/gtest.h>

namespace {

using GameFramework::Utility::Utils;

// Looks up both classes of each shared short name and compares type keys, so a registry that let
// one namesake replace the other would fail.
TEST(FullNameLookupTest, TheRegistryTellsTheNamesakesApartByFullName) {
  struct Case {
    const char* fullName;
    engine::TypeKey key;
  } cases[] = {
      {"PlayerController", engine::KeyOf<::PlayerController>()},
      {"GameFramework.PlayerController", engine::KeyOf<GameFramework::PlayerController>()},
      {"UIManager", engine::KeyOf<::UIManager>()},
      {"GameFramework.UI.UIManager", engine::KeyOf<GameFramework::UI::UIManager>()},
  };
  for (const Case& c : cases) {
    const engine::TypeInfo* info = engine::TypeRegistry::FindByName(c.fullName);
    // Stops the test on a missing name, since info is dereferenced next.
    ASSERT_NE(info, nullptr) << c.fullName;
    EXPECT_EQ(info->key, c.key) << c.fullName;
  }
}

TEST(FullNameLookupTest, FindInLevelTakesTheClassAskedForAndNamesItInFull) {
  engine::World world;
  // Drops messages logged earlier, so the counts at the end cover only this test's lookups.
  engine::Debug::Clear();
  engine::SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  auto& weapons = player.AddComponent<::PlayerController>();
  // Only the game layer's controller is on the player so far, so a lookup by short name would
  // wrongly find it here.
  EXPECT_EQ(Utils::FindInLevel<GameFramework::PlayerController>("Player"), nullptr);
  EXPECT_EQ(Utils::FindInLevel<::PlayerController>("Player"), &weapons);
  auto& root = player.AddComponent<GameFramework::PlayerController>();
  EXPECT_EQ(Utils::FindInLevel<GameFramework::PlayerController>("Player"), &root);
  EXPECT_EQ(root.TypeName(), "GameFramework.PlayerController");
  EXPECT_EQ(weapons.TypeName(), "PlayerController");

  EXPECT_EQ(Utils::FindInLevel<GameFramework::UI::UIManager>("UIManager"), nullptr);
  EXPECT_EQ(Utils::FindInLevel<::UIManager>("UIManager"), nullptr);
  // The shorter message is also the tail of the longer one, so a count of 1 for each relies on
  // whole messages being compared; matching by substring would give the shorter one 2.
  EXPECT_EQ(engine::Debug::Count("GameFramework.UI.UIManager not found in Level!"), 1);
  EXPECT_EQ(engine::Debug::Count("UIManager not found in Level!"), 1);
}

}  // namespace
