// The editor tools' fields in level files: their defaults sit inside the
// editor ranges (a saved marker reloads without a clamp), and a file's value
// outside a range is clamped with a warning naming the field.

#include "editor/CircleGizmo.h"
#include "editor/CrossGizmo.h"
#include "editor/SquareGizmo.h"
#include "editor/StackCreator.h"

#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/WriteContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Writes a freshly added component through the field registry and checks the written numbers, not
// the members, so the test covers exactly what a saved file would hold.
template <class T>
void ExpectDefaultsInRange() {
  World world;
  const T& fresh = world.CreateObject("Fresh").AddComponent<T>();
  WriteContext context;
  const Json written = FieldRegistry::WriteFields(KeyOf<T>(), &fresh, context);
  int ranged = 0;
  for (const FieldOf& entry : FieldRegistry::FieldsOf(KeyOf<T>())) {
    const FieldInfo& field = *entry.field;
    if (!field.range) continue;
    ++ranged;
    // Reading as double lets integer and float fields share one comparison.
    const double value = written.at(field.name).get<double>();
    EXPECT_GE(value, field.range->min) << field.name;
    EXPECT_LE(value, field.range->max) << field.name;
  }
  // Without this count the test would pass for a type whose ranges had all been lost.
  EXPECT_GT(ranged, 0) << "no field has an editor range";
}

TEST(EditorFieldsTest, DefaultsLieInsideTheirEditorRanges) {
  ExpectDefaultsInRange<CircleGizmo>();
  ExpectDefaultsInRange<SquareGizmo>();
  ExpectDefaultsInRange<CrossGizmo>();
  ExpectDefaultsInRange<StackCreator>();
}

TEST(EditorFieldsTest, OutOfRangeValuesAreClampedWithAWarningAndKeysReadByName) {
  // Seven values lie outside their ranges, which gives the seven warnings expected below. The key
  // is given by name, has no range and adds no warning.
  const char* file = R"({"format": 1, "objects": [{"id": 1, "name": "Tools", "components": [
    {"type": "CircleGizmo", "fields": {"sides": 40, "phaseOffset": -1, "thickness": 25}},
    {"type": "StackCreator", "fields": {"minStackSize": 0, "scaleVariation": 0.9, "objectRotationOffset": -200,
                                        "yOffset": 0.5, "placementKey": "Q"}}]}]})";
  SceneReader reader;
  // The message is evaluated only when the check fails, so front() is not called on an empty error
  // list.
  ASSERT_TRUE(reader.Check(file, "tools.json")) << reader.Errors().front();
  ASSERT_EQ(reader.Warnings().size(), 7u);
  for (const char* name : {"sides", "phaseOffset", "thickness", "minStackSize", "scaleVariation", "objectRotationOffset",
                           "yOffset"}) {
    bool named = false;
    // Searches all warnings for the name, so the order in which they are reported does not matter.
    for (const std::string& warning : reader.Warnings()) named = named || warning.find(name) != std::string::npos;
    EXPECT_TRUE(named) << name;
  }

  World world;
  reader.Build(world);
  const SceneObject& tools = *world.Find("Tools");
  const CircleGizmo& circle = *tools.GetComponent<CircleGizmo>();
  // Each value lands on the nearer limit: 40 sides become 36, a phase of -1 becomes 0, and a
  // rotation offset of -200 becomes -180.
  EXPECT_EQ(circle.sides, 36);
  EXPECT_EQ(circle.phaseOffset, 0.0f);
  EXPECT_EQ(circle.thickness, 20);
  const StackCreator& creator = *tools.GetComponent<StackCreator>();
  EXPECT_EQ(creator.minStackSize, 1);
  EXPECT_EQ(creator.scaleVariation, 0.5f);
  EXPECT_EQ(creator.objectRotationOffset, -180.0f);
  EXPECT_EQ(creator.yOffset, 0.1f);
  EXPECT_EQ(creator.placementKey, KeyCode::Q);
  // The file does not mention this key, so it keeps its default.
  EXPECT_EQ(creator.replacementKey, KeyCode::R);
}

}  // namespace
