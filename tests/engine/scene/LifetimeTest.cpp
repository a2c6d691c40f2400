/*
 * Checks when objects die and what references to them report afterwards. Tests hold Ref handles,
 * destroy the target through Destroy (at the end of a frame or after a delay) or DestroyImmediate,
 * and then expect Get to return null. Small components defined here act from their own hooks: they
 * destroy other objects, their owner or themselves, or try to change the hierarchy while it is
 * being torn down. Tallies, refs and ObjectCount then show that hooks ran once and that nothing
 * was left over. ObjectCount includes transforms, so a plain scene object counts as two.
 */
#include "engine/core/Debug.h"
#include "engine/core/DeadReferenceError.h"
#include "engine/core/Event.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps references in plain fields, a vector and a map, so one test can check that destruction
// shows through all of these.
class Holder : public Component {
 public:
  Ref<SceneObject> object;
  Ref<Component> component;
  std::vector<Ref<SceneObject>> list;
  std::map<int, Ref<SceneObject>> map;
};

class DestroyOnDestroy : public Component {
 public:
  Ref<SceneObject> other;
  void OnDestroy() override {
    // Get returns null once the other object is gone, so the hook then does nothing.
    if (auto* o = other.Get()) Owner().GetWorld().DestroyImmediate(*o);
  }
};

// Hooks received, kept outside the component so that they can be read after
// its memory is gone.
struct Tally {
  int disables = 0;
  int destroys = 0;
};

// Destroys its victim at once from one of its own destruction hooks.
class HostileHook : public Component {
 public:
  enum class From { OnDisable, OnDestroy };
  // The tally belongs to the caller and must outlive this component, because the hooks write to it
  // during destruction.
  explicit HostileHook(Tally* tally) : tally_(tally) {}
  From from = From::OnDestroy;
  // Left unset, the hook counts its calls and destroys nothing, which is how the bystanders in the
  // tests use it.
  Ref<Object> victim;
  void OnDisable() override {
    ++tally_->disables;
    if (from == From::OnDisable) Strike();
  }
  void OnDestroy() override {
    ++tally_->destroys;
    if (from == From::OnDestroy) Strike();
  }

 private:
  void Strike() {
    // The typed base reference lets the victim be a scene object or a component, and
    // DestroyImmediate gets the same Object either way. A victim that already reads as null is
    // skipped.
    if (Object* target = victim.Get()) Owner().GetWorld().DestroyImmediate(*target);
  }
  Tally* tally_;
};

// Changes the hierarchy from its OnDestroy, through `change`.
class Rearranger : public Component {
 public:
  std::function<void(Rearranger&)> change;
  // The function must be set before the component is destroyed, because calling an empty
  // std::function throws.
  void OnDestroy() override { change(*this); }
};

// Reaches through its reference every frame, without testing it first.
class Reacher : public Component {
 public:
  Ref<ParticleSystem> target;
  int reached = 0;
  void Update() override {
    // A dead target throws at the arrow, so the increment below is skipped and `reached` counts
    // just the updates that got through.
    target->Play();
    ++reached;
  }
  UpdatePhase Phases() const override { return UpdatePhase::Frame; }
};

class LifetimeTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(LifetimeTest, DestroyedObjectReadsAsNoneThroughEveryKindOfReference) {
  SceneObject& target = world.CreateObject("Target");
  Component& targetComponent = target.AddComponent<Holder>();
  Holder& holder = world.CreateObject("Holder").AddComponent<Holder>();
  holder.object = target;
  holder.component = targetComponent;
  holder.list.push_back(target);
  holder.map[7] = target;
  // Starts as true so that the test also fails if the handler does not run at all.
  bool handlerSawTarget = true;
  Event<> ping;
  // The closure owns its own Ref, a copy made before the destruction, so this checks a reference
  // hidden inside a callback.
  ping.Subscribe([captured = Ref<SceneObject>(target), &handlerSawTarget] { handlerSawTarget = captured.Get() != nullptr; });

  world.Destroy(target);
  EXPECT_NE(holder.object.Get(), nullptr) << "deferred destruction keeps the object until the end of the frame";
  // Both objects still have the default tag, so the search could match either of them. Getting the
  // holder shows that the queued target is passed over although its Ref still works.
  EXPECT_EQ(world.FindWithTag("Untagged"), &holder.Owner()) << "a queued object is no longer found";

  // The flush at the end of this frame carries out the queued destruction. `target` and
  // `targetComponent` dangle from here on, so the checks go through the refs.
  world.Step(0.01f);
  ping.Raise();
  EXPECT_EQ(holder.object.Get(), nullptr);
  EXPECT_EQ(holder.component.Get(), nullptr);
  EXPECT_EQ(holder.list[0].Get(), nullptr);
  EXPECT_EQ(holder.map[7].Get(), nullptr);
  EXPECT_FALSE(handlerSawTarget);
}

TEST_F(LifetimeTest, ImmediateDestructionIsVisibleAtOnce) {
  SceneObject& target = world.CreateObject("Target");
  Ref<SceneObject> ref(target);
  // No Step follows: the reference and the lookup by name must both miss the object straight away.
  world.DestroyImmediate(target);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(world.Find("Target"), nullptr);
}

TEST_F(LifetimeTest, ReusedSlotDoesNotReviveAStaleReference) {
  Ref<SceneObject> stale(world.CreateObject("Old"));
  world.DestroyImmediate(*stale.Get());
  // The frame gives the flush a chance to release the old slot before the new objects are made.
  // Several are created so that one is likely to land in it, and the stale reference must still
  // not match.
  world.Step(0.01f);
  for (int i = 0; i < 8; ++i) world.CreateObject("New");
  EXPECT_EQ(stale.Get(), nullptr);
}

TEST_F(LifetimeTest, DestroyingAParentDestroysItsChildren) {
  SceneObject& parent = world.CreateObject("Parent");
  Ref<SceneObject> child(world.CreateObject("Child", &parent.GetTransform()));
  // Just the parent is named here; the child is reached through the hierarchy.
  world.DestroyImmediate(parent);
  EXPECT_EQ(child.Get(), nullptr);
}

TEST_F(LifetimeTest, DelayedDestructionFollowsGameTime) {
  Ref<SceneObject> target(world.CreateObject("Target"));
  world.Destroy(*target.Get(), 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. Two more bring it to
  // about 0.517 s, past the delay.
  world.Run(29, 1.0f / 60.0f);
  EXPECT_NE(target.Get(), nullptr);
  world.Run(2, 1.0f / 60.0f);
  EXPECT_EQ(target.Get(), nullptr);
}

TEST_F(LifetimeTest, DestroyHookMayDestroyOtherObjects) {
  SceneObject& first = world.CreateObject("First");
  Ref<SceneObject> second(world.CreateObject("Second"));
  // `second` is destroyed from inside the flush that is destroying `first`, so the flush has to
  // cope with more work arriving while it runs.
  first.AddComponent<DestroyOnDestroy>().other = second;
  world.Destroy(first);
  world.Step(0.01f);
  EXPECT_EQ(second.Get(), nullptr);
  // Zero means that both objects, their transforms and the component are all gone after a single
  // frame.
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifetimeTest, TransformCannotBeDestroyedAlone) {
  SceneObject& object = world.CreateObject("A");
  // A scene object cannot exist without its transform, so the request is refused with an error and
  // the object stays findable.
  world.DestroyImmediate(object.GetTransform());
  EXPECT_NE(world.Find("A"), nullptr);
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

TEST_F(LifetimeTest, DestroyedComponentIsSkippedByLookups) {
  SceneObject& object = world.CreateObject("A");
  Holder& holder = object.AddComponent<Holder>();
  // The owner stays alive, and the lookup must not return the dead component in the time before
  // the next frame. The replacement, of the same type, must then be found instead of it.
  world.DestroyImmediate(holder);
  EXPECT_EQ(object.GetComponent<Holder>(), nullptr);
  Holder& replacement = object.AddComponent<Holder>();
  EXPECT_EQ(object.GetComponent<Holder>(), &replacement);
}

TEST_F(LifetimeTest, ReachingThroughADeadReferenceThrowsATypedErrorNamingTheType) {
  SceneObject& target = world.CreateObject("Target");
  Ref<SceneObject> ref(target);
  world.DestroyImmediate(target);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(ref);
  // Get, the comparison and the bool test report a dead reference quietly, whereas the arrow and
  // the star throw. Code that expects a target to vanish should therefore test first.
  EXPECT_THROW(ref->Name(), DeadReferenceError);
  EXPECT_THROW((void)*ref, DeadReferenceError);
  try {
    (void)*Ref<SceneObject>();
    ADD_FAILURE() << "a reference never set throws too";
  } catch (const DeadReferenceError& failure) {
    // A reference that was never set gets its own wording, which tells it apart from one whose
    // target was destroyed.
    EXPECT_STREQ(failure.what(), "A reference to a engine::SceneObject that was never set was used.");
  }
}

TEST_F(LifetimeTest, DeadReferenceInACallbackEndsThatCallbackOnly) {
  SceneObject& effect = world.CreateObject("Effect");
  Reacher& first = world.CreateObject("First").AddComponent<Reacher>();
  Reacher& second = world.CreateObject("Second").AddComponent<Reacher>();
  first.target = effect.AddComponent<ParticleSystem>();
  // Both components share one target, so its destruction makes both fail in the same frame.
  second.target = first.target;
  world.Step(0.01f);
  EXPECT_EQ(first.reached + second.reached, 2);

  world.DestroyImmediate(effect);
  // Clears earlier entries so that the count below covers these two frames alone: two components
  // failing in two frames give 4 errors.
  Debug::Clear();
  world.Step(0.01f);
  world.Step(0.01f);
  // Still 2 from the first frame, as the throw comes before the increment.
  EXPECT_EQ(first.reached + second.reached, 2);
  EXPECT_EQ(Debug::Count("A reference to a destroyed Engine.ParticleSystem was used."), 4)
      << "each callback fails on its own, every frame";
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

struct HostileCase {
  const char* name;
  // The hook from which the hostile component strikes.
  HostileHook::From from;
  // What gets destroyed, seen from the root object that carries the hostile component.
  enum Victim { OwnObject, Child, OwnComponent } victim;
  bool deferred;  // destroyed through Destroy and the end-of-frame flush
  // GoogleTest finds this overload through the argument's type and prints the case name instead of
  // raw bytes.
  friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

class HostileHookTest : public LifetimeTest, public ::testing::WithParamInterface<HostileCase> {};

// The root's destruction is already under way when its own component asks for the root, the child
// or itself to be destroyed. The second request must neither run a hook again nor release anything
// twice, whichever route started the destruction.
TEST_P(HostileHookTest, DestructionInProgressRunsEveryHookOnceAndReleasesEverySlotOnce) {
  const HostileCase& c = GetParam();
  SceneObject& root = world.CreateObject("Root");
  SceneObject& child = world.CreateObject("Child", &root.GetTransform());
  Tally hostileTally;
  Tally bystanderTally;
  HostileHook& hostile = root.AddComponent<HostileHook>(&hostileTally);
  // The child's component has no victim. It shows whether the hooks of an object caught up in the
  // destruction still run exactly once.
  HostileHook& bystander = child.AddComponent<HostileHook>(&bystanderTally);
  hostile.from = c.from;
  // The casts give the three branches a common type, without which the conditional expression
  // would not compile.
  hostile.victim = c.victim == HostileCase::OwnObject ? static_cast<Object*>(&root)
                   : c.victim == HostileCase::Child   ? static_cast<Object*>(&child)
                                                      : static_cast<Object*>(&hostile);
  // The refs are taken while everything is alive, because the plain C++ references must not be
  // used after the destruction below.
  const Ref<SceneObject> rootRef(root);
  const Ref<SceneObject> childRef(child);
  const Ref<HostileHook> hostileRef(hostile);
  const Ref<HostileHook> bystanderRef(bystander);

  if (c.deferred) {
    world.Destroy(root);
    world.Step(0.01f);
  } else {
    world.DestroyImmediate(root);
  }
  EXPECT_EQ(hostileTally.disables, 1);
  EXPECT_EQ(hostileTally.destroys, 1);
  EXPECT_EQ(bystanderTally.disables, 1);
  EXPECT_EQ(bystanderTally.destroys, 1);
  EXPECT_EQ(rootRef.Get(), nullptr);
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_EQ(hostileRef.Get(), nullptr);
  EXPECT_EQ(bystanderRef.Get(), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);

  // Every slot was handed back once: new objects get slots of their own and
  // the next flush frees none of them.
  std::vector<Ref<SceneObject>> fresh;
  for (int i = 0; i < 6; ++i) fresh.emplace_back(world.CreateObject("Fresh " + std::to_string(i)));
  world.Step(0.01f);
  EXPECT_EQ(world.ObjectCount(), 12u) << "six objects and their transforms";
  for (int i = 0; i < 6; ++i) {
    // Checked with ASSERT because the arrow in the next line throws on a dead reference.
    ASSERT_NE(fresh[i].Get(), nullptr);
    // If a slot had been released twice, two new objects could have been given the same one, and a
    // name would then be wrong.
    EXPECT_EQ(fresh[i]->Name(), "Fresh " + std::to_string(i));
  }
}

// The last two cases repeat the own-object ones through the deferred route. Each name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HostileHookTest,
    ::testing::Values(HostileCase{"OnDisableDestroysItsObject", HostileHook::From::OnDisable, HostileCase::OwnObject, false},
                      HostileCase{"OnDestroyDestroysItsObject", HostileHook::From::OnDestroy, HostileCase::OwnObject, false},
                      HostileCase{"OnDisableDestroysAChild", HostileHook::From::OnDisable, HostileCase::Child, false},
                      HostileCase{"OnDestroyDestroysAChild", HostileHook::From::OnDestroy, HostileCase::Child, false},
                      HostileCase{"OnDestroyDestroysItsComponent", HostileHook::From::OnDestroy, HostileCase::OwnComponent, false},
                      HostileCase{"FlushedOnDisableDestroysItsObject", HostileHook::From::OnDisable, HostileCase::OwnObject, true},
                      HostileCase{"FlushedOnDestroyDestroysItsObject", HostileHook::From::OnDestroy, HostileCase::OwnObject, true}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(LifetimeTest, ComponentDestroyingItselfFromItsOwnOnDestroyIsDestroyedOnce) {
  SceneObject& object = world.CreateObject("Object");
  Tally tally;
  HostileHook& hostile = object.AddComponent<HostileHook>(&tally);
  // The victim is set after creation because the component has to exist before it can refer to
  // itself.
  hostile.victim = static_cast<Object*>(&hostile);
  world.DestroyImmediate(hostile);
  EXPECT_EQ(tally.destroys, 1);
  // The object and its transform remain; the component no longer counts even before the next
  // frame.
  EXPECT_EQ(world.ObjectCount(), 2u);
  world.Step(0.01f);
  EXPECT_EQ(object.GetComponent<HostileHook>(), nullptr);
}

TEST_F(LifetimeTest, ComponentDestroyingItsObjectFromItsOwnOnDestroyIsDestroyedOnce) {
  SceneObject& object = world.CreateObject("Object");
  const Ref<SceneObject> objectRef(object);
  Tally tally;
  HostileHook& hostile = object.AddComponent<HostileHook>(&tally);
  hostile.victim = static_cast<Object*>(&object);
  // Destruction starts at the component and widens to its owner while the component's OnDestroy is
  // still running. The owner's own teardown then meets a component already being destroyed and
  // must not call its hook again.
  world.DestroyImmediate(hostile);
  EXPECT_EQ(tally.destroys, 1);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
  world.Step(0.01f);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifetimeTest, DestroyingTheParentFromAChildsOnDestroyRunsEveryHookOnce) {
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
  Tally parentTally;
  Tally childTally;
  parent.AddComponent<HostileHook>(&parentTally);
  // The request climbs upwards: the child's hook destroys the parent, whose teardown leads back to
  // the child already in progress.
  child.AddComponent<HostileHook>(&childTally).victim = static_cast<Object*>(&parent);
  world.DestroyImmediate(child);
  EXPECT_EQ(childTally.destroys, 1);
  EXPECT_EQ(parentTally.destroys, 1);
  EXPECT_EQ(world.ObjectCount(), 0u);
  world.Step(0.01f);
  // A new object made after the flush must survive a further frame. The count of 2 is that object
  // and its transform.
  world.CreateObject("Fresh");
  world.Step(0.01f);
  EXPECT_EQ(world.ObjectCount(), 2u);
}

// A scene object being destroyed (queued or with its hooks running) keeps its
// hierarchy as it is: it takes no new children, and neither it nor its
// children can move elsewhere. Each refusal is a warning and changes nothing.
struct RearrangeCase {
  const char* name;
  // Runs inside the dying object's OnDestroy. `outsider` is a live root object, and `child` is a
  // child of the dying one.
  std::function<void(Rearranger&, SceneObject& outsider, SceneObject& child)> change;
  friend void PrintTo(const RearrangeCase& c, std::ostream* out) { *out << c.name; }
};

class RearrangeTest : public LifetimeTest, public ::testing::WithParamInterface<RearrangeCase> {};

TEST_P(RearrangeTest, DyingObjectKeepsItsHierarchy) {
  SceneObject& dying = world.CreateObject("Dying");
  SceneObject& child = world.CreateObject("Child", &dying.GetTransform());
  SceneObject& outsider = world.CreateObject("Outsider");
  const Ref<SceneObject> childRef(child);
  const Ref<SceneObject> outsiderRef(outsider);
  // The closure refers to locals of this test, which works because the hook runs in
  // DestroyImmediate below, while they still exist.
  dying.AddComponent<Rearranger>().change = [&](Rearranger& self) { GetParam().change(self, outsider, child); };
  // Emptied so that the last entry checked below comes from the refused change and not from setup.
  Debug::Clear();

  world.DestroyImmediate(dying);
  world.Step(0.01f);
  EXPECT_EQ(childRef.Get(), nullptr) << "the child went with its parent";
  ASSERT_NE(outsiderRef.Get(), nullptr);
  // The outsider must come out exactly as it went in, a root without children, whichever change
  // was tried.
  EXPECT_EQ(outsider.GetTransform().Parent(), nullptr);
  EXPECT_EQ(outsider.GetTransform().ChildCount(), 0);
  ASSERT_FALSE(Debug::Entries().empty());
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Warning);

  // What the flush released is never reached through the outsider again.
  outsider.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  // Attaching a real child proves that the outsider still accepts children after the refusal. The
  // count of 1 also shows that the dying object's child was not left in its list.
  world.CreateObject("Fresh", &outsider.GetTransform());
  world.Step(0.01f);
  EXPECT_EQ(outsider.GetTransform().ChildCount(), 1);
}

// The cases cover the directions a move can take: into the dying object, out of it to a live
// parent, out of it to the top, and the dying object itself moving away.
INSTANTIATE_TEST_SUITE_P(
    FromOnDestroy, RearrangeTest,
    ::testing::Values(
        RearrangeCase{"LiveObjectPutUnderIt",
                      [](Rearranger& self, SceneObject& outsider, SceneObject&) {
                        outsider.GetTransform().SetParent(&self.Owner().GetTransform());
                      }},
        RearrangeCase{"ItsChildMovedToALiveParent",
                      [](Rearranger&, SceneObject& outsider, SceneObject& child) {
                        child.GetTransform().SetParent(&outsider.GetTransform());
                      }},
        RearrangeCase{"ItsChildMadeARoot",
                      [](Rearranger&, SceneObject&, SceneObject& child) { child.GetTransform().SetParent(nullptr); }},
        RearrangeCase{"ItMovesUnderALiveParent",
                      [](Rearranger& self, SceneObject& outsider, SceneObject&) {
                        self.Owner().GetTransform().SetParent(&outsider.GetTransform());
                      }}),
    [](const ::testing::TestParamInfo<RearrangeCase>& info) { return std::string(info.param.name); });

TEST_F(LifetimeTest, ObjectsCreatedUnderADyingParentStartAtTheTop) {
  SceneObject& dying = world.CreateObject("Dying");
  SceneObject& stored = world.CreateTemplate("Stored");
  // Gives the template a child, so the test can tell whether the copy kept its inner hierarchy
  // when its requested parent was refused.
  world.CreateObject("Stored Child", &stored.GetTransform());
  Ref<SceneObject> created;
  Ref<SceneObject> copied;
  dying.AddComponent<Rearranger>().change = [&](Rearranger& self) {
    // Creation is not refused, unlike a move: the object is made, but as a root. Otherwise it
    // would hang under a parent that is about to be released.
    created = world.CreateObject("Created", &self.Owner().GetTransform());
    InstantiateOptions options;
    options.parent = &self.Owner().GetTransform();
    copied = world.Instantiate(stored, options);
  };
  Debug::Clear();
  world.DestroyImmediate(dying);
  world.Step(0.01f);
  ASSERT_NE(created.Get(), nullptr);
  ASSERT_NE(copied.Get(), nullptr);
  EXPECT_EQ(created->GetTransform().Parent(), nullptr);
  EXPECT_EQ(copied->GetTransform().Parent(), nullptr);
  // The parent was refused for the copy's root alone; the copied child stays attached below it.
  EXPECT_EQ(copied->GetTransform().ChildCount(), 1);
  EXPECT_EQ(Debug::Count("Dying is being destroyed and takes no new children; Created starts at the top."), 1);
  EXPECT_EQ(Debug::Count("Dying is being destroyed and takes no new children; Stored starts at the top."), 1);
}

TEST_F(LifetimeTest, QueuedObjectKeepsItsHierarchyUntilTheFlush) {
  SceneObject& queued = world.CreateObject("Queued");
  SceneObject& child = world.CreateObject("Child", &queued.GetTransform());
  SceneObject& outsider = world.CreateObject("Outsider");
  const Ref<SceneObject> childRef(child);
  // The object is merely queued and no hook has run yet, but its hierarchy is already frozen.
  world.Destroy(queued);
  Debug::Clear();
  // The child was not passed to Destroy itself. It counts as being destroyed because its parent is
  // queued.
  child.GetTransform().SetParent(&outsider.GetTransform());
  outsider.GetTransform().SetParent(&queued.GetTransform());
  EXPECT_EQ(Debug::Count("Child is being destroyed and keeps its parent."), 1);
  EXPECT_EQ(Debug::Count("Queued is being destroyed and takes no new children; Outsider keeps its parent."), 1);
  world.Step(0.01f);
  EXPECT_EQ(childRef.Get(), nullptr) << "a child cannot escape its queued parent and linger unreleased";
  EXPECT_EQ(world.ObjectCount(), 2u) << "only the outsider and its transform";
}

}  // namespace
