// The demo's own components in level files: every field read by name and
// written back the same.

#include "demo/ArtilleryCaller.h"
#include "demo/BackpackSway.h"
#include "demo/FollowCamera.h"
#include "demo/Runner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/SceneWriter.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::Vector3;

// The caller's shellTemplate names the object of id 1, so a reference between objects is covered
// too. The fractions 0.5 and 12.5 are exact in binary floating point, so the equality checks need
// no tolerance.
const Json kRig = Json::parse(R"({"format": 1, "objects": [
  {"id": 1, "name": "Shell"},
  {"id": 2, "name": "Rig", "components": [
    {"type": "Demo.ArtilleryCaller", "fields": {"shellTemplate": 1, "launchOffset": [1, 10, -4], "aimOffset": [0, 2, 0.5]}},
    {"type": "Demo.BackpackSway", "fields": {"degreesPerMetrePerSecond": 3, "maxLean": 12.5, "settleRate": 2}},
    {"type": "Demo.FollowCamera", "fields": {"offset": [0, 4, -8], "pitch": 15, "catchUpRate": 3}},
    {"type": "Demo.Runner", "fields": {"trackEnd": 42}}]}]})");

TEST(DemoFieldsTest, EveryComponentReadsItsFieldsByNameAndWritesThemBack) {
  engine::SceneReader reader;
  // Build is given no text of its own, so Check has to come first and accept it; the error list is
  // read only on failure.
  ASSERT_TRUE(reader.Check(kRig.dump(), "rig.json")) << reader.Errors().front();
  engine::World world;
  world.BeginActivationBatch();  // never ended: the hooks leave the fields as read
  reader.Build(world);

  const engine::SceneObject& rig = *world.Find("Rig");
  // The members are checked one by one because two fields declared under each other's names, such
  // as pitch and catchUpRate, would still be written back the same.
  const auto& caller = *rig.GetComponent<demo::ArtilleryCaller>();
  EXPECT_EQ(caller.shellTemplate.Get(), world.Find("Shell"));
  EXPECT_EQ(caller.launchOffset, Vector3(1, 10, -4));
  EXPECT_EQ(caller.aimOffset, Vector3(0, 2, 0.5f));
  const auto& sway = *rig.GetComponent<demo::BackpackSway>();
  EXPECT_EQ(sway.degreesPerMetrePerSecond, 3.0f);
  EXPECT_EQ(sway.maxLean, 12.5f);
  EXPECT_EQ(sway.settleRate, 2.0f);
  const auto& camera = *rig.GetComponent<demo::FollowCamera>();
  EXPECT_EQ(camera.offset, Vector3(0, 4, -8));
  EXPECT_EQ(camera.pitch, 15.0f);
  EXPECT_EQ(camera.catchUpRate, 3.0f);
  EXPECT_EQ(rig.GetComponent<demo::Runner>()->trackEnd, 42.0f);

  const Json written = engine::SceneWriter(world).Write("Rig");
  const Json& components = written["objects"][1]["components"];
  // The loop runs over the written components, so a lost one would go unnoticed without this
  // count.
  ASSERT_EQ(components.size(), 4u);
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Components are matched by position, so the writer has to keep their order.
    const Json& expected = kRig["objects"][1]["components"][i];
    EXPECT_EQ(components[i]["type"], expected["type"]);
    EXPECT_EQ(components[i]["fields"], expected["fields"]) << expected["type"];
  }
}

}  // namespace
