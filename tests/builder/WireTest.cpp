#include "BuilderFixture.h"
#include "builder/Wire.h"
#include "engine/core/Debug.h"
#include "engine/core/MethodRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace buildertest;

namespace {

AF_REGISTER_TYPE(Counter, engine::Component, "BuilderTests.Counter");
AF_REGISTER_METHOD(Counter, "Press", &Counter::Press);

// A hit list of three calls: on the first object, on the second one reaching
// a third, and on the first again. A call is skipped once an object it holds
// is gone; the others still run, in order.
TEST(WireTest, CallsWhoseObjectsAreGoneAreSkipped) {
  enum class Gone { Nothing, Target, Reached };
  const struct {
    const char* what;
    Gone gone;
    std::vector<std::string> calls;
  } cases[] = {
      {"all live", Gone::Nothing, {"First hit 4", "Second reached Struck, 4", "First again 4"}},
      {"the second target gone", Gone::Target, {"First hit 4", "First again 4"}},
      {"the reached object gone", Gone::Reached, {"First hit 4", "First again 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world;
    Probe& source = world.CreateObject("Source").AddComponent<Probe>();
    engine::SceneObject& first = world.CreateObject("First");
    engine::SceneObject& second = world.CreateObject("Second");
    engine::SceneObject& struck = world.CreateObject("Struck");
    std::vector<std::string> calls;
    builder::Wire(source.onHit, first, [&calls](engine::SceneObject& target, int damage) {
      calls.push_back(target.Name() + " hit " + std::to_string(damage));
    });
    builder::Wire(source.onHit, second, struck,
                  [&calls](engine::SceneObject& target, engine::SceneObject& reached, int damage) {
                    calls.push_back(target.Name() + " reached " + reached.Name() + ", " + std::to_string(damage));
                  });
    builder::Wire(source.onHit, first, [&calls](engine::SceneObject& target, int damage) {
      calls.push_back(target.Name() + " again " + std::to_string(damage));
    });
    if (c.gone == Gone::Target) world.DestroyImmediate(second);
    if (c.gone == Gone::Reached) world.DestroyImmediate(struck);

    source.onHit.Invoke(4);
    EXPECT_EQ(calls, c.calls);
  }
}

// Calls that name a registered method are kept as data; a name the class
// lacks, or an argument it does not take, adds nothing.
TEST(WireTest, NamedCallsNeedARegisteredMethodAndAFittingArgument) {
  engine::World world;
  Counter& counter = world.CreateObject("Counter").AddComponent<Counter>();
  engine::EventList<int> list;
  EXPECT_TRUE(builder::Call(list, counter, "Press"));
  EXPECT_FALSE(builder::Call(list, counter, "Jump"));
  EXPECT_TRUE(engine::Debug::Contains("No method \"Jump\" is registered on BuilderTests.Counter."));
  EXPECT_FALSE(builder::Call(list, counter, "Press", 2.0f));
  EXPECT_TRUE(engine::Debug::Contains("The method \"Press\" of BuilderTests.Counter does not take that argument."));
  ASSERT_EQ(list.PersistentCalls().size(), 1u);
  EXPECT_EQ(list.PersistentCalls()[0].method->name, "Press");
  list.Invoke(3);
  EXPECT_EQ(counter.calls, std::vector<std::string>{"press"});
}

}  // namespace
