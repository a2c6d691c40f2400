/*
 * Tests trigger zones that run a list of records when something touches them. A zone raises its
 * activation event for each contact, then offers the contact to its records in order. A record
 * acts if the target and the kind of contact both match. Most tests call HandlePOI directly with
 * visitors parked outside the zone, so the physics adds no contacts of its own, while one test
 * walks a visitor through to check the real timing. A separate group asks the field registry which
 * record fields an editor would show.
 */
#include "flow/PointOfInterest.h"

#include "ec/AnimationComponent.h"
#include "ec/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "engine/serialization/FieldRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameFramework::GameManager;
using GameFramework::TriggerType;
using GameFramework::POI::PointOfInterest;
using GameFramework::POI::POIAction;
using GameFramework::POI::POIInfo;
using ::testing::ElementsAre;

// Moves its object along z by `step` in every physics step.
class Walker final : public engine::Component {
 public:
  // Distance per physics step, not per second, so the number of steps inside a zone follows from
  // its depth alone.
  float step = 0.0f;
  // Asks for the fixed phase only, so the object moves once per physics step however many of them
  // a frame holds.
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Fixed; }
  void FixedUpdate() override { GetTransform().Translate({0.0f, 0.0f, step}, false); }
};

class PointOfInterestTest : public ::testing::Test {
 protected:
  engine::World world;
  // Shared by all listeners of a test, so the order of its entries is the order of the calls.
  std::vector<std::string> log;

  // A trigger zone 2 m wide at the origin with `infos`; each record that is a
  // CallEvent writes `<name>` when it fires (name from its matchTag or "object").
  PointOfInterest& Zone(std::vector<POIInfo> infos) {
    // Holds activation back until the records are in the list. Otherwise the component could wake
    // with an empty one.
    world.BeginActivationBatch();
    engine::SceneObject& zone = world.CreateObject("Zone");
    zone.AddComponent<engine::BoxCollider>().isTrigger = true;
    // Centred on the origin, so the zone covers -1 to 1 on each axis.
    zone.GetComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    auto& poi = zone.AddComponent<PointOfInterest>();
    for (POIInfo& info : infos) poi.pointOfInterestInfos.emplace_back(info);
    world.EndActivationBatch();
    return poi;
  }

  POIInfo Logging(const std::string& tag, std::vector<TriggerType> kinds, const std::string& entry) {
    // The action is left at its default, which calls the event, so only records with another
    // action need to set it.
    POIInfo info;
    info.matchTag = tag;
    info.triggerTypes = std::move(kinds);
    // Takes a copy of the entry because the listener runs after this call has returned.
    info.eventToCall.AddListener([this, entry] { log.push_back(entry); });
    return info;
  }

  engine::SceneObject& Visitor(const std::string& name, const std::string& tag, float z, float step = 0.0f) {
    world.BeginActivationBatch();
    engine::SceneObject& visitor = world.CreateObject(name);
    visitor.SetTag(tag);
    // Set before the batch ends, so the collider first appears at z and not at the origin, which
    // lies inside the zone.
    visitor.GetTransform().SetPosition({0.0f, 0.0f, z});
    visitor.AddComponent<engine::BoxCollider>();
    // A step of 0 means no walker at all, so the visitor stays where it was put.
    if (step != 0.0f) visitor.AddComponent<Walker>().step = step;
    world.EndActivationBatch();
    return visitor;
  }
};

TEST_F(PointOfInterestTest, RecordMatchesByTagOrByLiveObject) {
  engine::SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  engine::SceneObject& crate = world.CreateObject("Crate");
  engine::SceneObject& gone = world.CreateObject("Gone");
  const struct {
    const char* name;
    std::string tag;
    engine::SceneObject* object;
    engine::SceneObject* target;
    // The tag and the object are alternatives: one match is enough when both are set, and a record
    // with neither matches nothing.
    bool fires;
  } cases[] = {
      {"tag matches", "Player", nullptr, &player, true},
      {"tag differs", "Player", nullptr, &crate, false},
      {"object is the target", "", &crate, &crate, true},
      {"object is another", "", &crate, &player, false},
      {"both set, tag matches", "Player", &crate, &player, true},
      {"both set, object matches", "Player", &crate, &crate, true},
      {"neither set", "", nullptr, &player, false},
  };
  for (const auto& c : cases) {
    log.clear();
    // Built anew for each row, so no listener or match object is carried over.
    POIInfo info = Logging(c.tag, {TriggerType::Enter}, c.name);
    info.matchObject = c.object;
    info.Execute(*c.target, TriggerType::Enter);
    EXPECT_EQ(log.size(), c.fires ? 1u : 0u) << c.name;
  }

  POIInfo destroyed;
  destroyed.matchObject = &gone;
  // Destroys at once, so the reference held by the record is already dead when it is compared.
  world.DestroyImmediate(gone);
  EXPECT_FALSE(destroyed.Matches(crate)) << "a destroyed match object matches nothing";
  EXPECT_FALSE(POIInfo{}.Matches(crate)) << "an untagged target and an empty tag are no match";
}

TEST_F(PointOfInterestTest, RecordWithAnEmptyContactListFiresOnEnterOnly) {
  PointOfInterest& poi = Zone({Logging("Player", {}, "fired")});
  // The list went in empty and holds Enter by the time the zone is active, so an unset list does
  // not mean every kind of contact.
  EXPECT_THAT(poi.pointOfInterestInfos[0].triggerTypes, ElementsAre(TriggerType::Enter));
  // At z 10 the visitor is well clear of the zone, so the contacts below are the only ones.
  engine::SceneObject& player = Visitor("Player", "Player", 10.0f);
  poi.HandlePOI(player, TriggerType::Stay);
  poi.HandlePOI(player, TriggerType::Exit);
  EXPECT_TRUE(log.empty());
  poi.HandlePOI(player, TriggerType::Enter);
  EXPECT_THAT(log, ElementsAre("fired"));
}

TEST_F(PointOfInterestTest, PassThroughFiresEnterAndExitOnceAndStayInEveryPhysicsStepBetween) {
  struct Call {
    std::uint64_t step;
    std::string kind;
  };
  std::vector<Call> calls;
  // Makes a record for a single kind that notes the physics step in which it fired. The fixed step
  // count is used because a frame here holds two steps.
  const auto record = [&](TriggerType kind, const char* name) {
    POIInfo info;
    info.matchTag = "Player";
    info.triggerTypes = {kind};
    info.eventToCall.AddListener([&calls, this, name] { calls.push_back({world.GetTime().fixedStepCount, name}); });
    return info;
  };
  // One record with two kinds, to show that a record is not spent after its first match.
  POIInfo enterAndExit = Logging("Player", {TriggerType::Enter, TriggerType::Exit}, "enter or exit");
  Zone({record(TriggerType::Enter, "Enter"), record(TriggerType::Stay, "Stay"), record(TriggerType::Exit, "Exit"),
        enterAndExit});
  Visitor("Player", "Player", -3.0f, 0.1f);

  // Two physics steps a frame.
  world.Run(40, 2.0f * world.GetTime().fixedDeltaTime);
  EXPECT_EQ(log.size(), 2u) << "a record listing Enter and Exit fires twice for one pass";
  // The zone alone is 2 deep, or 20 steps of 0.1, and the visitor's own box adds to the time in
  // contact.
  ASSERT_GT(calls.size(), 20u);
  EXPECT_EQ(calls.front().kind, "Enter");
  EXPECT_EQ(calls.back().kind, "Exit");
  const std::uint64_t enterStep = calls.front().step;
  // Leaves out the first and the last call, which are the Enter and the Exit. Entry i must fall i
  // steps after the Enter, so a skipped or doubled stay breaks the sequence.
  for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, "Stay");
    EXPECT_EQ(calls[i].step, enterStep + i) << "one stay in each physics step inside";
  }
  // The Exit takes the step right after the last stay. With 22 calls and an Enter in step 5, it
  // falls in step 26.
  EXPECT_EQ(calls.back().step, enterStep + calls.size() - 1);
}

TEST_F(PointOfInterestTest, ActivationIsRaisedForEveryContactOfAnyObjectBeforeTheRecords) {
  PointOfInterest& poi = Zone({Logging("Player", {TriggerType::Enter}, "record")});
  auto connection = poi.onPOIActivated.Subscribe([this] { log.push_back("activated"); });
  // Has no tag and no matching record, so whatever it causes comes from the activation event
  // alone.
  engine::SceneObject& crate = Visitor("Crate", "", 10.0f);
  engine::SceneObject& player = Visitor("Player", "Player", 10.0f);
  poi.HandlePOI(crate, TriggerType::Enter);
  poi.HandlePOI(crate, TriggerType::Stay);
  poi.HandlePOI(crate, TriggerType::Exit);
  EXPECT_THAT(log, ElementsAre("activated", "activated", "activated")) << "unmatched, and on exit as well";
  log.clear();
  poi.HandlePOI(player, TriggerType::Enter);
  EXPECT_THAT(log, ElementsAre("activated", "record"));
}

TEST_F(PointOfInterestTest, RecordsRunInListOrderSoAPauseComesBeforeTheEventList) {
  POIInfo pause;
  pause.matchTag = "Player";
  // The contact list stays at its default, so this record fires on Enter.
  pause.poiAction = POIAction::PauseGame;
  POIInfo seesPause = Logging("Player", {TriggerType::Enter}, "");
  // Removes the listener that Logging added, so that only the one reading the game state writes to
  // the log.
  seesPause.eventToCall.Clear();
  seesPause.eventToCall.AddListener([this] {
    // Asks for both the flag and a time scale of 0, so a pause that was only half done would read
    // as running.
    log.push_back(GameManager::IsGamePaused() && engine::Time::TimeScale() == 0.0f ? "paused" : "running");
  });
  // A copy keeps the match tag, so only the action and the contact kind have to change. The end
  // record is made the same way.
  POIInfo resume = pause;
  resume.poiAction = POIAction::ResumeGame;
  resume.triggerTypes = {TriggerType::Exit};
  POIInfo end = pause;
  end.poiAction = POIAction::EndGame;
  end.wasLevelComplete = true;
  end.triggerTypes = {TriggerType::Exit};
  // The order of the list is the point of the test: the pause must stand before the record that
  // observes it. This world has no manager object, and the static calls work without one.
  PointOfInterest& poi = Zone({pause, seesPause, resume, end});
  engine::SceneObject& player = Visitor("Player", "Player", 10.0f);

  poi.HandlePOI(player, TriggerType::Enter);
  EXPECT_THAT(log, ElementsAre("paused"));
  EXPECT_FALSE(GameManager::gameEnded);
  // Resume runs first and end second, so the game is left both unpaused and ended.
  poi.HandlePOI(player, TriggerType::Exit);
  EXPECT_FALSE(GameManager::IsGamePaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(GameManager::gameEnded);
}

TEST_F(PointOfInterestTest, PlayAnimationSetsTheNamedParameterOfTheTargetsAnimator) {
  const struct {
    bool customAnim, triggerAnim;
    // Without customAnim the named state is set whatever the trigger flag says. With it, the
    // trigger fires if its flag is on, and otherwise neither parameter changes.
    bool boolSet, triggerSet;
  } cases[] = {
      {false, false, true, false},
      {false, true, true, false},  // without customAnim the trigger flag is not read
      {true, true, false, true},
      {true, false, false, false},
  };
  for (const auto& c : cases) {
    // A new world for each row, so a parameter set by one case cannot pass for the result of the
    // next.
    engine::World caseWorld;
    caseWorld.BeginActivationBatch();
    engine::SceneObject& target = caseWorld.CreateObject("Player");
    auto& animator = target.AddComponent<engine::Animator>();
    target.AddComponent<GameFramework::EC::Entity>();
    target.AddComponent<GameFramework::EC::AnimationComponent>();
    engine::SceneObject& bare = caseWorld.CreateObject("Bare");
    caseWorld.EndActivationBatch();
    // One step lets the components finish their start-up before the record asks for them.
    caseWorld.Step(0.02f);

    POIInfo info;
    info.matchObject = &target;
    info.poiAction = POIAction::PlayAnimation;
    info.customAnim = c.customAnim;
    info.triggerAnim = c.triggerAnim;
    info.customAnimTrigger = "Wave";
    info.customAnimState = "Cheer";
    // True, so that a written state can be told from a parameter that was not set.
    info.customAnimStateValue = true;
    // Called by hand because this record belongs to no zone.
    info.Init();
    info.Execute(target, TriggerType::Enter);
    EXPECT_EQ(animator.GetBool("Cheer"), c.boolSet) << c.customAnim << c.triggerAnim;
    EXPECT_EQ(animator.GetTrigger("Wave"), c.triggerSet) << c.customAnim << c.triggerAnim;

    info.matchObject = &bare;
    info.Execute(bare, TriggerType::Enter);  // no entity: nothing to play, nothing breaks
  }
}

TEST_F(PointOfInterestTest, SwitchInputInfoTurnsOnTheChosenConfigurationOnly) {
  world.BeginActivationBatch();
  engine::SceneObject& handlerObject = world.CreateObject("Input");
  auto& handler = handlerObject.AddComponent<GameFramework::InputFramework::InputHandler>();
  handler.inputInfos.resize(2);
  // Starts with the first configuration on, so the switch has to turn one off as well as the other
  // on.
  handler.inputInfos[0].activateOnInit = true;
  world.EndActivationBatch();
  world.Step(0.02f);

  POIInfo info;
  info.matchTag = "Player";
  info.poiAction = POIAction::SwitchInputInfo;
  info.inputInfoToSwitchTo = 1;
  // Copied before the handler is assigned, so this record has none. It stands first in the zone's
  // list, which shows that it does not keep the next record from switching.
  POIInfo missing = info;
  info.inputHandler = &handler;
  // Both records ask for index 1, the second of the two configurations.
  PointOfInterest& poi = Zone({missing, info});
  poi.HandlePOI(Visitor("Player", "Player", 10.0f), TriggerType::Enter);
  EXPECT_FALSE(handler.inputInfos[0].CanHandleInput());
  EXPECT_TRUE(handler.inputInfos[1].CanHandleInput());
}

}  // namespace

namespace {

struct ShownCase {
  const char* field;
  // Only the field that decides the case is given, as JSON. Enum values are written by name, as in
  // "EndGame".
  const char* fields;  // the record's fields as a file holds them
  bool shown;
};

class POIInfoDisplayTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(POIInfoDisplayTest, TheEditorShowsAFieldOnlyForItsAction) {
  const engine::FieldInfo* field =
      engine::FieldRegistry::FindField(engine::KeyOf<POIInfo>(), GetParam().field).field;
  // A misspelt or renamed field ends the test here, before the pointer is dereferenced.
  ASSERT_NE(field, nullptr);
  // Looks at the stored values alone, so no record object is needed.
  EXPECT_EQ(engine::FieldRegistry::IsShown(*field, engine::Json::parse(GetParam().fields)), GetParam().shown);
}

// matchTag and matchObject hang on one flag and swap places, as customAnimTrigger and
// customAnimState do on triggerAnim. The remaining rows depend on the action, and eventToCall is
// tried with both a fitting and an unfitting one.
INSTANTIATE_TEST_SUITE_P(
    Conditions, POIInfoDisplayTest,
    ::testing::Values(ShownCase{"matchTag", R"({"haveMatchObject": false})", true},
                      ShownCase{"matchObject", R"({"haveMatchObject": false})", false},
                      ShownCase{"eventToCall", R"({"poiAction": "CallEvent"})", true},
                      ShownCase{"eventToCall", R"({"poiAction": "EndGame"})", false},
                      ShownCase{"wasLevelComplete", R"({"poiAction": "EndGame"})", true},
                      ShownCase{"customAnimTrigger", R"({"triggerAnim": true})", true},
                      ShownCase{"customAnimState", R"({"triggerAnim": true})", false},
                      ShownCase{"inputInfoToSwitchTo", R"({"poiAction": "SwitchInputInfo"})", true},
                      ShownCase{"inputHandler", R"({"poiAction": "PauseGame"})", false}));

}  // namespace
