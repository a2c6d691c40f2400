// The demo levels' wiring under play that outlives its actors, the layout of
// their first screen, and a road that asks for steering.

#include "demo/Levels.h"
#include "effectors/Inhibitor.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/PointOfInterest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The player running through the zone of `name`, as its trigger would report it.
void RunThrough(engine::World& world, const char* name) {
  // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
  engine::SceneObject* zone = world.Find(name);
  ASSERT_NE(zone, nullptr) << name;
  // The handler is called directly, so no physics contact or player movement is needed, but the
  // world must already hold an object tagged Player.
  zone->GetComponent<GameFramework::POI::PointOfInterest>()->HandlePOI(*world.FindWithTag("Player"),
                                                                       GameFramework::TriggerType::Enter);
}

// The sergeant and the scout are held through Refs because the scout is destroyed halfway through,
// and a Ref then reads as null where a raw pointer would dangle. The first passes kill the scout;
// the last one enters the same zone again and must start nothing.
TEST(LevelsTest, SkirmishAfterTheScoutIsGoneSkipsIt) {
  engine::World world;
  world.AddScene("Level 2", demo::BuildLevel2);
  world.LoadScene(0);
  world.Step(kFrame);
  world.GetTime().timeScale = 1.0f;  // past the menu, which froze the game
  const engine::Ref<engine::SceneObject> scout(world.Find("Scout"));
  const engine::Ref<GameFramework::EC::FightingComponent> sergeant(
      world.Find("Sergeant")->GetComponent<GameFramework::EC::FightingComponent>());
  for (int i = 0; i < 3; ++i) RunThrough(world, "Skirmish Ground");  // 40 damage each: the scout dies
  // 120 steps are two seconds, which gives the dead scout time to be removed from the world.
  world.Run(120, kFrame);
  ASSERT_EQ(scout.Get(), nullptr) << "the scout is destroyed after its death";

  RunThrough(world, "Field Hospital");
  // A dead sergeant would not be fighting either, so the last check would prove nothing unless he
  // is known to be alive here.
  ASSERT_TRUE(sergeant->Owner().GetComponent<GameFramework::EC::LifeComponent>()->IsAlive());
  RunThrough(world, "Skirmish Ground");
  world.Step(kFrame);
  EXPECT_FALSE(sergeant->IsFighting()) << "no fight with a soldier who is gone";
}

// Nothing steers the player, so the run must end by itself. The templates are built in the world
// before the scene is registered, and the builder keeps its own copy of the handle to them for
// whenever the scene is loaded.
TEST(LevelsTest, TheFirstLevelRunStraightEndsAtTheBarrierOnTheRoadsMiddle) {
  using GameFramework::GameManager;
  engine::World world;
  const demo::LevelTemplates templates = demo::BuildLevelTemplates(world);
  world.AddScene("Level 1", [templates](engine::World& w) { demo::BuildLevel1(w, templates); });
  world.LoadScene(0);
  world.Run(2, kFrame);  // the game manager's start-up load of its level
  GameManager::StartGame();
  // The cap of 600 steps is ten seconds of play, so a run that never ends fails the next assertion
  // instead of hanging the test.
  for (int frame = 0; frame < 600 && !GameManager::gameEnded; ++frame) world.Step(kFrame);
  ASSERT_TRUE(GameManager::gameEnded) << "no input, and the run never ended";
  const engine::SceneObject* barrier = world.Find("Barrier");
  ASSERT_NE(barrier, nullptr);
  // The collision count ties the end of the run to the barrier, and the smaller z shows that the
  // player was stopped in front of it and did not pass through.
  EXPECT_GT(barrier->GetComponent<Inhibitor>()->NumberOfCollisions(), 0);
  EXPECT_LT(world.FindWithTag("Player")->GetTransform().Position().z, barrier->GetTransform().Position().z);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 and
// width 10 against x 10, the test 10 < 0 + 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(LevelsTest, NothingShownOnTheMenuOverlapsAnythingElseOnIt) {
  engine::World world;
  world.AddScene("Level 2", demo::BuildLevel2);
  world.LoadScene(0);
  world.Step(kFrame);
  const engine::SceneObject* menu = world.Find("Menu");
  ASSERT_NE(menu, nullptr);
  std::vector<const engine::SceneObject*> shown;
  for (const engine::Transform* child : menu->GetTransform().Children()) {
    // Hidden children are left out, since they may lie under visible ones without anyone seeing
    // it.
    if (child->Owner().ActiveInHierarchy()) shown.push_back(&child->Owner());
  }
  // Without this minimum, an empty or half-built menu would pass the pair checks below with little
  // or nothing to compare.
  ASSERT_GE(shown.size(), 7u) << "the title, the start button, three side buttons and their state labels";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 meets each pair once and never compares an element with itself; seven
    // elements give 21 pairs.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(Overlap(engine::RectTransform::ScreenRectOf(*shown[i]), engine::RectTransform::ScreenRectOf(*shown[j])))
          << shown[i]->Name() << " overlaps " << shown[j]->Name();
    }
  }
}

// The crates of each pile, bottom up, by template: what the seeded random picks.
std::vector<std::string> CratePiles(engine::World& world) {
  // Each entry reads "pile name:crate name", in child order, so comparing two results compares the
  // order of the crates as well as their kinds.
  std::vector<std::string> crates;
  const engine::SceneObject* yard = world.Find("Crate Yard");
  // A missing yard gives an empty list, which the callers' count or comparison then reports.
  if (!yard) return crates;
  for (const engine::Transform* pile : yard->GetTransform().Children()) {
    // The templates sit under the yard beside the piles copied from them and are not part of the
    // scene in play.
    if (pile->Owner().IsTemplate()) continue;
    for (const engine::Transform* crate : pile->Children()) crates.push_back(pile->Owner().Name() + ":" + crate->Owner().Name());
  }
  return crates;
}

// Takes the list of crates after one load, checks it, then loads the same scene again and expects
// an identical list.
TEST(LevelsTest, TheCratePilesStandBesideTheRoadAndAreTheSameOnEveryLoad) {
  engine::World world;
  world.AddScene("Level 2", demo::BuildLevel2);
  world.LoadScene(0);
  world.Step(kFrame);
  const engine::SceneObject* yard = world.Find("Crate Yard");
  ASSERT_NE(yard, nullptr);
  const std::vector<std::string> first = CratePiles(world);
  ASSERT_EQ(first.size(), 25u) << "five piles of five, gathered under the yard";
  for (const engine::Transform* pile : yard->GetTransform().Children()) {
    if (pile->Owner().IsTemplate()) continue;
    SCOPED_TRACE(pile->Owner().Name());
    // The road is 4 wide and the level's turns take the player left, never right of its middle.
    EXPECT_GT(pile->Position().x, 4.0f);
    EXPECT_TRUE(pile->Owner().GetComponentsInChildren<engine::Collider>(true).empty()) << "nothing in play meets it";
  }
  // Both kinds must occur, or the comparison of the two loads would hold even if nothing were
  // picked at random. The colon in the suffix keeps the kinds apart: "Pile:Dark Crate" does not
  // end with ":Crate".
  EXPECT_NE(std::count_if(first.begin(), first.end(), [](const std::string& c) { return c.ends_with(":Crate"); }), 0);
  EXPECT_NE(std::count_if(first.begin(), first.end(), [](const std::string& c) { return c.ends_with(":Dark Crate"); }), 0);

  world.LoadScene(0);
  world.Run(2, kFrame);
  EXPECT_EQ(CratePiles(world), first) << "the level's seed makes the same piles";
}

}  // namespace
