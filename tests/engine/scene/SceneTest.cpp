/*
 * Registers scenes as builder functions and checks what a load destroys, keeps and creates.
 * LoadScene only makes a request; the following Step removes the old scene's objects, runs the new
 * builder and raises SceneLoaded before the first Start and Update. The fixture writes that
 * notification into the same log as the component hooks, so their relative order can be checked.
 * Build indices follow the order of the AddScene calls.
 */
#include "engine/core/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/scene/CallRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using enginetest::CallLog;
using enginetest::CallRecorder;
using ::testing::ElementsAre;

namespace {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    // The builder runs when the scene is loaded, not when it is added, so the log stays empty
    // until then.
    world.AddScene("First", [this](World& w) {
      w.CreateObject("FirstObject").AddComponent<CallRecorder>(&log, "First", UpdatePhase::Frame);
    });
    world.AddScene("Second", [this](World& w) {
      w.CreateObject("SecondObject").AddComponent<CallRecorder>(&log, "Second", UpdatePhase::Frame);
    });
    SceneManager::SceneLoaded().Subscribe([this](Scene scene, LoadSceneMode) { log.push_back("loaded " + scene.name); });
  }
  World world;
  CallLog log;
};

TEST_F(SceneTest, LoadTakesEffectAtTheNextFrameWithTheNotificationBeforeTheFirstFrame) {
  SceneManager::LoadScene(0);
  // The request alone creates nothing; the objects appear within the next Step.
  EXPECT_TRUE(log.empty());
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("First.Awake", "First.OnEnable", "loaded First", "First.Start", "First.Update"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneTest, LoadReplacesEverythingButSurvivingObjects) {
  SceneManager::LoadScene(0);
  world.Step(0.01f);
  SceneObject& keeper = world.CreateObject("Keeper");
  // Without this mark the keeper would go with the first scene when the second is loaded.
  world.DontDestroyOnLoad(keeper);
  Ref<SceneObject> first(world.Find("FirstObject"));

  log.clear();
  SceneManager::LoadScene(1);
  world.Step(0.01f);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_NE(world.Find("SecondObject"), nullptr);
  // The old scene is torn down completely before the first object of the new one wakes.
  EXPECT_THAT(log, ElementsAre("First.OnDisable", "First.OnDestroy", "Second.Awake", "Second.OnEnable",
                               "loaded Second", "Second.Start", "Second.Update"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneTest, ReloadingTheActiveSceneMakesFreshObjects) {
  SceneManager::LoadScene(0);
  world.Step(0.01f);
  Ref<SceneObject> before(world.Find("FirstObject"));
  SceneManager::LoadScene(0);
  world.Step(0.01f);
  // The old and new objects share a name, so Find alone could not tell a reload from a load that
  // did nothing. The dead reference proves the replacement.
  EXPECT_EQ(before.Get(), nullptr);
  EXPECT_NE(world.Find("FirstObject"), nullptr);
}

TEST_F(SceneTest, TemplateBuiltWithASceneBelongsToNoSceneButItsCopiesDo) {
  Ref<SceneObject> stored;
  Ref<SceneObject> copy;
  // This becomes index 2, after the two scenes added by the fixture. The builder fills the locals
  // above when the Step below performs the load.
  world.AddScene("Armoury", [&](World& w) {
    SceneObject& crate = w.CreateTemplate("Crate");
    w.CreateObject("Lid", &crate.GetTransform());
    stored = crate;
    copy = w.Instantiate(crate);
  });
  SceneManager::LoadScene(2);
  world.Step(0.01f);
  // Leaving the scene separates the two: the copy is destroyed with it, while the template stays.
  SceneManager::LoadScene(1);
  world.Step(0.01f);
  ASSERT_NE(stored.Get(), nullptr) << "a load never takes a template";
  EXPECT_EQ(stored->SceneIndex(), -1);
  EXPECT_EQ(stored->GetTransform().ChildCount(), 1);
  EXPECT_EQ(copy.Get(), nullptr) << "the copy was part of the scene it was made in";
  // The template must still be usable, not just alive, so it is copied again and the copy must
  // have its lid.
  EXPECT_EQ(world.Instantiate(*stored).GetTransform().ChildCount(), 1);
}

TEST_F(SceneTest, IndexOutsideTheBuildListIsRefused) {
  // The fixture adds two scenes, so 0 and 1 are valid, and these values lie just outside at either
  // end.
  for (int index : {-1, 2}) {
    SceneManager::LoadScene(index);
    world.Step(0.01f);
    EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
    // No load has succeeded in this test, so the active scene still has index -1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
  }
}

}  // namespace
