/*
 * Drives Event, its connections and EventList with handlers that append to a shared list, so that
 * the order and number of calls can be compared as a whole. The delicate cases change the
 * subscriptions while a raise is running, destroy a target that is still subscribed, or destroy
 * the event before its connection.
 */
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Being a component, it can be destroyed with its object while still subscribed. Set seen before
// the first raise, as OnValue does not check it.
class Listener : public Component {
 public:
  std::vector<int>* seen = nullptr;
  void OnValue(int value) { seen->push_back(value); }
};

class EventTest : public ::testing::Test {
 protected:
  World world;
  Event<int> event;
  std::vector<std::string> calls;
};

TEST_F(EventTest, RaisesInSubscriptionOrder) {
  event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a1", "b1"));
}

TEST_F(EventTest, UnsubscribeDuringRaise) {
  // Both are declared ahead of the handler, which captures them by reference, and are filled
  // before the first raise.
  Connection second;
  Connection self;
  self = event.Subscribe([&](int) {
    calls.push_back("self");
    self.Disconnect();
    second.Disconnect();
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Subscribe([&](int) { calls.push_back("third"); });
  // The first raise calls self, which removes itself and second before second's turn, then third.
  // The second raise finds third alone.
  event.Raise(0);
  event.Raise(0);
  EXPECT_THAT(calls, ElementsAre("self", "third", "third"));
}

TEST_F(EventTest, HandlerSubscribedDuringRaiseRunsFromTheNextRaise) {
  event.Subscribe([&](int) {
    calls.push_back("outer");
    // True only in the first raise, when "outer" is the single entry, so one handler is added and
    // not one per raise.
    if (calls.size() == 1) event.Subscribe([&](int) { calls.push_back("added"); });
  });
  event.Raise(0);
  event.Raise(0);
  EXPECT_THAT(calls, ElementsAre("outer", "outer", "added"));
}

TEST_F(EventTest, MemberSubscriptionUnsubscribesByMethodAndSkipsDestroyedTargets) {
  std::vector<int> seen;
  Listener& a = world.CreateObject("A").AddComponent<Listener>();
  Listener& b = world.CreateObject("B").AddComponent<Listener>();
  a.seen = b.seen = &seen;
  event.Subscribe(a, &Listener::OnValue);
  event.Subscribe(b, &Listener::OnValue);
  event.Raise(1);
  EXPECT_TRUE(event.Unsubscribe(a, &Listener::OnValue));
  event.Raise(2);
  // b is destroyed without unsubscribing. Value 1 reaches both listeners, 2 only b and 3 nobody,
  // which gives 1, 1, 2.
  world.DestroyImmediate(b.Owner());
  event.Raise(3);
  EXPECT_THAT(seen, ElementsAre(1, 1, 2));
}

TEST_F(EventTest, ScopedConnectionDisconnectsAndOutlivesItsEvent) {
  {
    ScopedConnection scoped = event.Subscribe([&](int) { calls.push_back("x"); });
    event.Raise(0);
  }
  // The scope has ended and taken the subscription with it, so this raise adds nothing.
  event.Raise(0);
  EXPECT_THAT(calls, ElementsAre("x"));

  auto shortLived = std::make_unique<Event<>>();
  ScopedConnection dangling = shortLived->Subscribe([] {});
  shortLived.reset();
  dangling.Disconnect();  // must not touch the destroyed event
}

TEST_F(EventTest, EventListCallsInOrderAndSkipsDestroyedTargets) {
  EventList<int> list;
  SceneObject& target = world.CreateObject("T");
  list.AddListener([&](int v) { calls.push_back("free" + std::to_string(v)); });
  // The target is passed apart from the handler, which receives it back as its first argument;
  // this lets the list skip the call once the target is gone.
  list.AddListener<SceneObject>(target, [&](SceneObject& o, int v) { calls.push_back(o.Name() + std::to_string(v)); });
  list.Invoke(1);
  world.DestroyImmediate(target);
  list.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("free1", "T1", "free2"));
}

}  // namespace
