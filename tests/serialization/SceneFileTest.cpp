// Reading, writing and refusing scene files, on a probe component with a
// field of every kind.

#include "serialization/Probe.h"

#include "engine/core/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/SceneFiles.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/SceneWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace serializationtest {
namespace {

using engine::Json;

// Two objects: "A" (a probe referring to B's probe and to B, calling B's
// methods) and its inactive child "B" (a probe).
const char* kTwoProbes = R"({
  "format": 1,
  "scene": "Probes",
  "objects": [
    {"id": 1, "name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 0.6, 0, 0.8],
     "scale": [2, 2, 2],
     "components": [{"id": 2, "type": "Tests.Probe", "fields": {
       "count": 7, "mood": "Angry", "target": 3, "partner": 4, "anchor": 3, "leaf": {"size": 5, "other": 1},
       "leaves": [{"size": 8}], "numbers": [1, 2], "moods": ["Angry"], "shape": {"$type": "Tests.Circle", "radius": 2},
       "onPoke": [{"target": 4, "method": "Ping"}, {"target": 4, "method": "Add", "argument": 2.5},
                  {"target": 4, "method": "Greet", "argument": 1}]}}]},
    {"id": 3, "name": "B", "parent": 1, "active": false, "components": [{"id": 4, "type": "Tests.Probe"}]}
  ]
})";

// The framework makes a new fixture for each test, so `world` starts empty every time.
class SceneFileTest : public ::testing::Test {
 protected:
  engine::World world;

  // Checks and builds `text`, expecting it to read cleanly.
  void Build(const std::string& text) {
    engine::SceneReader reader;
    // An ASSERT leaves only this helper. After a failed check nothing is built, but the calling
    // test goes on with the world as it was.
    ASSERT_TRUE(reader.Check(text, "probes.json")) << (reader.Errors().empty() ? "" : reader.Errors().front());
    reader.Build(world);
  }

  // Follows both pointers unchecked, so the name must be that of an active object with a probe.
  // The inactive "B" has to be reached through A's references or its transform instead.
  Probe& ProbeOf(const char* name) { return *world.Find(name)->GetComponent<Probe>(); }
};

TEST_F(SceneFileTest, BuildsObjectsAndSetsFieldsBeforeTheCreationHooks) {
  Build(kTwoProbes);
  engine::SceneObject* a = world.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Tag(), "Player");
  EXPECT_EQ(a->Layer(), 3);
  EXPECT_EQ(a->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(a->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
  EXPECT_NEAR(a->GetTransform().LocalRotation().y, 0.6f, 1e-6f);
  Probe& probe = ProbeOf("A");
  // The creation hook saw 7 from the file, not the class default of 3 or the -1 that means it
  // never ran.
  EXPECT_EQ(probe.countAtAwake, 7);
  // The partner stands later in the file than A, yet the reference was already set when A's hook
  // ran, so references are resolved before the hooks.
  EXPECT_TRUE(probe.partnerAtAwake);
  EXPECT_EQ(probe.mood, Mood::Angry);
  // value_or turns a missing optional into an empty list, so a field that wasn't read fails the
  // comparison instead of throwing.
  ASSERT_EQ(probe.moods.value_or(std::vector<Mood>{}), std::vector<Mood>{Mood::Angry});
  EXPECT_EQ(probe.leaf.size, 5);
  // The leaf refers to id 1, the very object that holds the probe.
  EXPECT_EQ(probe.leaf.other.Get(), a);
  ASSERT_EQ(probe.leaves.size(), 1u);
  EXPECT_EQ(probe.leaves[0].size, 8);
  EXPECT_EQ(probe.numbers, (std::vector<int>{1, 2}));
  // The field's declared type is Shape; the cast succeeds only if the reader made the class named
  // by "$type".
  auto* circle = dynamic_cast<Circle*>(probe.shape.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius, 2.0f);

  // B is found only through its parent: it is inactive.
  ASSERT_EQ(a->GetTransform().ChildCount(), 1);
  engine::SceneObject& b = a->GetTransform().GetChild(0)->Owner();
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_EQ(probe.target.Get(), &b);
  EXPECT_EQ(probe.partner.Get(), b.GetComponent<Probe>());
  EXPECT_EQ(probe.anchor, &b.GetTransform());
}

TEST_F(SceneFileTest, EventListCallsReachTheirTargetsAndFollowCopies) {
  Build(kTwoProbes);
  Probe& probe = ProbeOf("A");
  Probe& partner = *probe.partner;
  probe.onPoke.Invoke();
  // The calls run in file order, and B receives them although it is inactive. The argument 1 of
  // "Greet" is read as an object id, because that method takes a scene object, so it greets A.
  EXPECT_EQ(partner.calls, (std::vector<std::string>{"Ping", "Add 2.500000", "Greet A"}));

  // A copy of A's hierarchy calls the copy of B, not B, and greets the copy of A.
  engine::SceneObject& copy = world.Instantiate(*world.Find("A"));
  // Renamed before the calls, because "Greet" records the name its argument has at that moment.
  copy.SetName("A copy");
  Probe& copiedPartner = *copy.GetComponent<Probe>()->partner;
  ASSERT_NE(&copiedPartner, &partner);
  // Emptied so that the check below holds whether or not the copy took over B's three recorded
  // calls.
  copiedPartner.calls.clear();
  copy.GetComponent<Probe>()->onPoke.Invoke();
  EXPECT_EQ(copiedPartner.calls, (std::vector<std::string>{"Ping", "Add 2.500000", "Greet A copy"}));
  // Still the three from the first Invoke: the copy's event list didn't reach the original B.
  EXPECT_EQ(partner.calls.size(), 3u);
}

// Compares two written files rather than a written one with kTwoProbes, so the layout and the keys
// that the hand-written text leaves out don't matter.
TEST_F(SceneFileTest, AWrittenSceneReadsBackToTheSameFile) {
  Build(kTwoProbes);
  engine::SceneWriter writer(world);
  const Json first = writer.Write("Probes");
  EXPECT_TRUE(writer.Warnings().empty()) << writer.Warnings().front();

  engine::World other;
  engine::SceneReader reader;
  ASSERT_TRUE(reader.Check(first.dump(), "written.json")) << reader.Errors().front();
  reader.Build(other);
  EXPECT_EQ(engine::SceneWriter(other).Write("Probes"), first);
  // Two files that had both lost the argument would still be equal, so one value is checked
  // directly.
  EXPECT_EQ(first["objects"][0]["components"][0]["fields"]["onPoke"][1]["argument"], 2.5);
}

// A lambda has no registered name that a file could hold. The three calls read from the file must
// be written all the same, and the one that is dropped must be counted in the warning.
TEST_F(SceneFileTest, CallsAddedInCodeAreLeftOutWithAWarning) {
  Build(kTwoProbes);
  ProbeOf("A").onPoke.AddListener([] {});
  engine::SceneWriter writer(world);
  const Json file = writer.Write("Probes");
  EXPECT_EQ(file["objects"][0]["components"][0]["fields"]["onPoke"].size(), 3u);
  ASSERT_EQ(writer.Warnings().size(), 1u);
  EXPECT_NE(writer.Warnings()[0].find("1 call(s) added in code are not written"), std::string::npos)
      << writer.Warnings()[0];
}

TEST_F(SceneFileTest, TemplatesKeptOutAreReferredToByName) {
  engine::SceneObject& spark = world.CreateTemplate("Spark");
  world.CreateObject("Holder").AddComponent<Probe>().target = spark;
  engine::SceneWriter writer(world);
  // Has to come before Write, which then leaves the template's object out and writes the reference
  // by name instead of by id.
  writer.KeepOut(spark);
  const Json file = writer.Write("Holder");
  ASSERT_EQ(file["objects"].size(), 1u);
  EXPECT_EQ(file["objects"][0]["components"][0]["fields"]["target"], Json({{"template", "Spark"}}));

  engine::World other;
  engine::SceneObject& otherSpark = other.CreateTemplate("Spark");
  engine::SceneReader reader;
  // The world is passed so that Check can look for the template outside the file. The name then
  // binds to that world's own "Spark", not to the one the file was written from.
  ASSERT_TRUE(reader.Check(file.dump(), "holder.json", &other));
  reader.Build(other);
  EXPECT_EQ(other.Find("Holder")->GetComponent<Probe>()->target.Get(), &otherSpark);

  engine::World bare;
  // The same text fails against a world without the template, so a clean check holds only for the
  // world it was made with.
  EXPECT_FALSE(reader.Check(file.dump(), "holder.json", &bare));
  EXPECT_EQ(reader.Errors().front(),
            "holder.json: objects[0].components[0].fields.target: no template \"Spark\" outside the file");
}

TEST_F(SceneFileTest, AValueOutsideItsRangeIsClampedWithAWarning) {
  engine::SceneReader reader;
  ASSERT_TRUE(reader.Check(R"({"objects": [{"id": 1, "components": [{"type": "Tests.Probe", "fields": {"count": 42,
      "shape": {"$type": "Tests.Circle", "radius": -1}}}]}]})",
                           "range.json"));
  // Both warnings come from Check, before anything is built. The second shows that ranges also
  // hold for fields inside a pointed-to record.
  ASSERT_EQ(reader.Warnings().size(), 2u);
  EXPECT_EQ(reader.Warnings()[0],
            "range.json: objects[0].components[0].fields.count: value 42 is outside [0, 10]; clamped");
  EXPECT_EQ(reader.Warnings()[1],
            "range.json: objects[0].components[0].fields.shape.radius: value -1 is outside [0, 5]; clamped");
  reader.Build(world);
  // The file gives the object no name, so it gets this default one.
  Probe& probe = ProbeOf("New Object");
  // 42 is pulled down to the upper end, 10, and below the radius of -1 is pulled up to 0, not
  // reset to its default of 1.
  EXPECT_EQ(probe.count, 10);
  // The area is inherited from Shape and isn't in the file, so it keeps its default.
  EXPECT_EQ(probe.shape->area, 0.0f);
  EXPECT_EQ(static_cast<Circle&>(*probe.shape).radius, 0.0f);
}

// IsShown is given the fields as JSON, so no probe has to exist. The two fields cover both senses:
// `speed` needs its flag to be true, while `label` is hidden by the value it names.
TEST_F(SceneFileTest, DisplayConditionsReadFileData) {
  const engine::FieldInfo* speed = engine::FieldRegistry::FindField(engine::KeyOf<Probe>(), "speed").field;
  const engine::FieldInfo* label = engine::FieldRegistry::FindField(engine::KeyOf<Probe>(), "label").field;
  ASSERT_TRUE(speed && label);
  EXPECT_FALSE(engine::FieldRegistry::IsShown(*speed, Json{{"flag", false}}));
  EXPECT_TRUE(engine::FieldRegistry::IsShown(*speed, Json{{"flag", true}}));
  EXPECT_TRUE(engine::FieldRegistry::IsShown(*label, Json{{"mood", "Calm"}}));
  EXPECT_FALSE(engine::FieldRegistry::IsShown(*label, Json{{"mood", "Angry"}}));
}

TEST_F(SceneFileTest, AComponentBuiltFromAFileHearsTheContactHooksItsClassOverrides) {
  Build(R"({"format": 1, "scene": "Zone", "objects": [
    {"id": 1, "name": "Zone", "components": [
      {"id": 2, "type": "Engine.BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
      {"id": 3, "type": "Tests.Probe"}]},
    {"id": 4, "name": "Visitor", "position": [10, 0, 0], "components": [{"id": 5, "type": "Engine.BoxCollider"}]}
  ]})");
  // During this step the visitor is 10 units away, outside the zone's box of side 2, so there is
  // no contact yet. The move to the centre makes one, and the next step reports it, which gives
  // exactly one entry.
  world.Step(0.02f);
  world.Find("Visitor")->GetTransform().SetPosition(engine::Vec3::Zero);
  world.Step(0.02f);
  EXPECT_EQ(ProbeOf("Zone").calls, std::vector<std::string>{"TriggerEnter Visitor"});
}

struct BadFile {
  // Becomes the end of the test's name, so it must be unique and use only characters that a test
  // name may have.
  const char* what;
  // Neither text is owned: each must point to a literal or to a string that outlives the tests.
  const char* text;
  const char* message;  // the whole first error
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// One probe on object 1, with `fields`.
std::string ProbeFile(const std::string& fields) {
  // `fields` must be a whole JSON object. The ids matter to the faults below: 1 is the object, so
  // it is the wrong class for `partner`, and 2 is the probe that the event-list calls aim at.
  return R"({"objects": [{"id": 1, "components": [{"id": 2, "type": "Tests.Probe", "fields": )" + fields + "}]}]}";
}

// These are kept as named strings because BadFile stores only their c_str(); a temporary would be
// gone before the tests run.
const std::string kUnknownField = ProbeFile(R"({"nope": 1})");
const std::string kWrongType = ProbeFile(R"({"count": "three"})");
const std::string kUnknownMember = ProbeFile(R"({"mood": "Sad"})");
const std::string kDangling = ProbeFile(R"({"target": 99})");
const std::string kWrongClass = ProbeFile(R"({"partner": 1})");
const std::string kUnknownMethod = ProbeFile(R"({"onPoke": [{"target": 2, "method": "Nope"}]})");
const std::string kMissingArgument = ProbeFile(R"({"onPoke": [{"target": 2, "method": "Add"}]})");
const std::string kNotDerived = ProbeFile(R"({"shape": {"$type": "Engine.Material"}})");
const std::string kShortVector = ProbeFile(R"({"offset": [1, 2]})");

INSTANTIATE_TEST_SUITE_P(
    EachFault, BadFileTest,
    ::testing::Values(
        BadFile{"Malformed", "{\n  \"objects\": [\n    {\"id\": 1\n  ]\n}",
                "bad.json: line 4, column 3: malformed JSON: syntax error while parsing object - unexpected ']'; "
                "expected '}'"},
        BadFile{"UnknownType", R"({"objects": [{"id": 1, "components": [{"type": "Tests.Nope"}]}]})",
                "bad.json: objects[0].components[0]: unknown component type \"Tests.Nope\""},
        BadFile{
            "AbstractType", R"({"objects": [{"id": 1, "components": [{"type": "Engine.Collider"}]}]})",
            "bad.json: objects[0].components[0]: component type \"Engine.Collider\" cannot be added (abstract, or no "
            "default constructor)"},
        BadFile{"UnknownField", kUnknownField.c_str(),
                "bad.json: objects[0].components[0].fields.nope: unknown field \"nope\" of Tests.Probe"},
        BadFile{"UnknownObjectKey", R"({"objects": [{"id": 1, "colour": 1}]})",
                "bad.json: objects[0]: unknown key \"colour\" of an object"},
        BadFile{"WrongValueType", kWrongType.c_str(),
                "bad.json: objects[0].components[0].fields.count: expected an integer"},
        BadFile{"UnknownMember", kUnknownMember.c_str(),
                "bad.json: objects[0].components[0].fields.mood: unknown member \"Sad\" (one of Calm, Angry)"},
        BadFile{"ShortVector", kShortVector.c_str(),
                "bad.json: objects[0].components[0].fields.offset: expected a vector of 3: an array of 3 numbers"},
        BadFile{"DanglingId", kDangling.c_str(),
                "bad.json: objects[0].components[0].fields.target: dangling local id 99"},
        BadFile{"WrongClass", kWrongClass.c_str(),
                "bad.json: objects[0].components[0].fields.partner: local id 1 is a scene object, not a Tests.Probe"},
        BadFile{"UnknownMethod", kUnknownMethod.c_str(),
                "bad.json: objects[0].components[0].fields.onPoke[0].method: no method \"Nope\" on a Tests.Probe"},
        BadFile{"MissingArgument", kMissingArgument.c_str(),
                "bad.json: objects[0].components[0].fields.onPoke[0]: method \"Add\" takes an argument: a number"},
        BadFile{"NotDerived", kNotDerived.c_str(),
                "bad.json: objects[0].components[0].fields.shape: type \"Engine.Material\" is not a Tests.Shape"},
        BadFile{"DuplicateId", R"({"objects": [{"id": 1}, {"id": 1}]})",
                "bad.json: objects[1]: local id 1 is used twice"},
        BadFile{"ParentCycle", R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})",
                "bad.json: objects[0]: the parents form a cycle"},
        BadFile{"NoObjects", R"({"format": 1})", "bad.json: missing \"objects\": the list of scene objects"},
        BadFile{"LaterFormat", R"({"format": 2, "objects": []})",
                "bad.json: format: unknown format 2 (this build reads format 1)"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

// Build is called even though Check failed, to show that it refuses a file with errors as a whole:
// no object is made, not even the sound ones, and the refusal is logged.
TEST_P(BadFileTest, FailsAsAWholeNamingFilePlaceAndReason) {
  engine::World world;
  engine::SceneReader reader;
  EXPECT_FALSE(reader.Check(GetParam().text, "bad.json"));
  ASSERT_FALSE(reader.Errors().empty());
  EXPECT_EQ(reader.Errors().front(), GetParam().message);
  reader.Build(world);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(engine::Debug::Contains("Scene file \"bad.json\" has not been checked cleanly; nothing is built."));
}

class SceneFilesTest : public SceneFileTest {
 protected:
  // Under the test's temporary directory, which Write creates on first use.
  std::filesystem::path directory = std::filesystem::path(testing::TempDir()) / "scene-files-test";

  std::string Write(const char* name, const std::string& text) {
    std::filesystem::create_directories(directory);
    const std::string path = (directory / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before its path is returned.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(SceneFilesTest, ABuildListFileLoadsLikeARecipeAndABadOneKeepsTheCurrentScene) {
  const std::string good = Write("good.json", kTwoProbes);
  const std::string bad = Write("bad.json", kWrongType);
  // The order of adding gives the build indices used below: 0 for the good file, 1 for the bad
  // one.
  engine::SceneFiles::AddToBuildList(world, good);
  engine::SceneFiles::AddToBuildList(world, bad, "Bad");
  int loads = 0;
  world.SceneLoaded().Subscribe([&](engine::Scene, engine::LoadSceneMode) { ++loads; });

  world.LoadScene(0);
  // The outcome of a load is looked at after a step, here and for the bad file below.
  world.Step(0.02f);
  // The name comes from the file's "scene" key, as none was given when the file was added.
  EXPECT_EQ(world.ActiveScene().name, "Probes");
  ASSERT_NE(world.Find("A"), nullptr);
  EXPECT_EQ(ProbeOf("A").countAtAwake, 7);
  EXPECT_EQ(loads, 1);

  world.LoadScene(1);
  world.Step(0.02f);
  // The bad file must leave everything as it was: the scene's name, its objects and the count of
  // load events.
  EXPECT_EQ(world.ActiveScene().name, "Probes");
  EXPECT_NE(world.Find("A"), nullptr);
  EXPECT_EQ(loads, 1);
  // Three messages are expected, from the closest cause outwards: the faulty value, the file that
  // wasn't loaded, and the scene that stays.
  EXPECT_TRUE(engine::Debug::Contains(bad + ": objects[0].components[0].fields.count: expected an integer"));
  EXPECT_TRUE(engine::Debug::Contains("Scene file \"" + bad + "\" not loaded: 1 error(s)."));
  EXPECT_TRUE(engine::Debug::Contains("Scene \"Bad\" couldn't be loaded; the current scene stays."));
}

TEST_F(SceneFilesTest, AMissingFileIsAFailedLoad) {
  // A file that can't be read is reported by a false result and a logged message, and the world
  // stays empty.
  EXPECT_FALSE(engine::SceneFiles::Load(world, (directory / "none.json").string()));
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(engine::Debug::Contains((directory / "none.json").string() + ": the file cannot be read"));
}

}  // namespace
}  // namespace serializationtest
