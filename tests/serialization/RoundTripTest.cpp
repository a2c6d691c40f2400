// Every class with declared fields, through a file and back: a value that
// differs from the class's default is made for each field from its declared
// type alone, so classes declared later are covered without a line here.

#include "serialization/Probe.h"

#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/SceneWriter.h"
#include "engine/serialization/ValueCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace serializationtest {
namespace {

using engine::FieldRange;
using engine::Json;
using engine::SerializedType;
using engine::ValueKind;
using engine::ValueType;

// Gives "?" for a key with no registered type, so a failure trace can still be printed.
std::string NameOf(engine::TypeKey key) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find(key);
  return info ? info->fullName : "?";
}

// A class's default fields as written.
Json DefaultFields(const SerializedType& type) {
  // The record comes back untyped, so the same type's destroyRecord has to free it, and only once
  // WriteFields has read it.
  void* record = type.createRecord();
  engine::WriteContext context;
  Json fields = engine::FieldRegistry::WriteFields(type.key, record, context);
  type.destroyRecord(record);
  return fields;
}

// Gives the first registered record that can be created and is `base` or derives from it, so a
// base that can't be created itself is still covered by a derived class. Null if there is none.
const SerializedType* CreatableRecord(engine::TypeKey base) {
  for (const SerializedType* type : engine::FieldRegistry::All()) {
    if (type->createRecord && (type->key == base || engine::TypeRegistry::IsSubclassOf(type->key, base))) return type;
  }
  return nullptr;
}

// Narrows to float before writing: a double such as 1.1 carries digits that a float field can't
// hold, and the fields are compared for exact equality.
Json Rounded(double value) { return engine::detail::WriteFloat(static_cast<float>(value)); }

// A written value without the ids of its shared records, which the made values lack.
Json WithoutSharedIds(Json value) {
  // `value` is a copy, so erasing here leaves the caller's JSON as it was. The loop below reaches
  // ids nested in lists and records.
  if (value.is_object()) value.erase("$id");
  if (value.is_structured()) {
    for (Json& element : value) element = WithoutSharedIds(element);
  }
  return value;
}

// Builds the file of one component under test, with the objects its
// references need, and the changed value of each field.
class ChangedScene {
 public:
  // The tested object must come first: references use its id 1, and the test reads its component
  // back from index 0.
  explicit ChangedScene(const SerializedType& tested) : tested_(tested) {
    objects_.push_back(Json{{"id", 1}, {"name", "Tested"}, {"components", Json::array()}});
  }

  // The tested component's fields, changed, once the file holds it.
  Json TestedFields(const Json& defaults) {
    // Call this once, and before File(): it is what adds the component to object 1. Making the
    // values can also append objects to `objects_` through ComponentOf, so the file is complete
    // only when the loop has ended.
    Json fields = Json::object();
    for (const engine::FieldOf& entry : engine::FieldRegistry::FieldsOf(tested_.key)) {
      const engine::FieldInfo& field = *entry.field;
      fields[field.name] = Changed(*field.type, defaults.at(field.name), field.range);
    }
    // Id 2 is fixed, because ComponentOf may have handed it out already for a field that refers to
    // the tested class itself.
    objects_[0]["components"].push_back(Json{{"id", 2}, {"type", NameOf(tested_.key)}, {"fields", fields}});
    return fields;
  }

  Json File() const { return Json{{"format", 1}, {"objects", objects_}}; }

 private:
  // Picks a new value by the field's kind. `current` may be null, as for an optional without a
  // value; numbers then start from 0, strings from "", lists from an empty array and records from
  // their class's defaults.
  Json Changed(const ValueType& type, Json current, const std::optional<FieldRange>& range) {
    switch (type.kind) {
      case ValueKind::Bool:
        return !current.get<bool>();
      case ValueKind::Int:
        return ChangedInt(current.is_null() ? 0 : current.get<long long>(), range);
      case ValueKind::Float:
        return ChangedFloat(current.is_number() ? current.get<double>() : 0.0, range);
      case ValueKind::String:
        return (current.is_string() ? current.get<std::string>() : std::string()) + "x";
      case ValueKind::Enum:
        return ChangedMember(type, current);
      case ValueKind::Vector2:
      case ValueKind::Vector3:
      case ValueKind::Vector4:
      case ValueKind::Color:
        return ChangedVector(current);
      case ValueKind::Quaternion:
        // Already of unit length, since 0.6 squared plus 0.8 squared is 1, so it is a valid
        // rotation as it stands.
        return Json::array({0.0, 0.6, 0.0, 0.8});
      case ValueKind::ObjectRef:
        return 1;
      case ValueKind::ComponentRef:
        return ComponentOf(type.type);
      case ValueKind::EventList:
        // "Ping" takes no argument, so the call is complete with a target and a method. The target
        // is the tested component itself when Probe is under test.
        return Json::array({Json{{"target", ComponentOf(engine::KeyOf<Probe>())}, {"method", "Ping"}}});
      case ValueKind::Record:
        return ChangedRecord(type.type,
                             current.is_null() ? DefaultFields(*engine::FieldRegistry::Find(type.type)) : current);
      case ValueKind::Pointer:
        return ChangedPointer(type.type, current);
      case ValueKind::List: {
        Json list = current.is_array() ? current : Json::array();
        // The longer list differs from the current one whatever the element is. A field's range
        // isn't passed on to its elements.
        list.push_back(Changed(*type.element, DefaultOf(*type.element), std::nullopt));
        return list;
      }
    }
    return current;
  }

  static bool InRange(double value, const std::optional<FieldRange>& range) {
    return !range || (value >= range->min && value <= range->max);
  }

  // Tries the neighbours first, then the ends of the range. With [0, 10] and 10, 11 is refused and
  // 9 is taken; with [5, 10] and 0, both neighbours are refused and 5 is taken. If nothing fits,
  // the value comes back as it was and the test reports it as unchanged.
  static Json ChangedInt(long long current, const std::optional<FieldRange>& range) {
    const long long low = range ? static_cast<long long>(range->min) : current - 1;
    const long long high = range ? static_cast<long long>(range->max) : current + 1;
    for (long long candidate : {current + 1, current - 1, low, high}) {
      if (candidate != current && InRange(static_cast<double>(candidate), range)) return candidate;
    }
    return current;
  }

  static Json ChangedFloat(double current, const std::optional<FieldRange>& range) {
    // The middle serves ranges too narrow for a step of 1: in [0, 0.5] with 0 as the current
    // value, 1 and -1 are refused and 0.25 is taken.
    const double middle = range ? (range->min + range->max) / 2 : current;
    for (double candidate :
         {current + 1.0, current - 1.0, middle, range ? range->min : current, range ? range->max : current}) {
      // Compared after rounding, because two different doubles can be one float: near 1e9 a step
      // of 1 is lost.
      if (Rounded(candidate) != Rounded(current) && InRange(candidate, range)) return Rounded(candidate);
    }
    return Rounded(current);
  }

  // Takes the next member and wraps at the end, so Calm becomes Angry and Angry becomes Calm. An
  // enum with a single member can't change.
  static Json ChangedMember(const ValueType& type, const Json& current) {
    for (std::size_t i = 0; i < type.members.size(); ++i) {
      if (current.is_string() && type.members[i].name == current.get<std::string>()) {
        return std::string(type.members[(i + 1) % type.members.size()].name);
      }
    }
    return current;
  }

  static Json ChangedVector(const Json& current) {
    Json changed = Json::array();
    // 0.25 is exact in binary, so adding it to small default components brings in no rounding of
    // its own.
    for (const Json& number : current) changed.push_back(Rounded(number.get<double>() + 0.25));
    return changed;
  }

  Json ChangedRecord(engine::TypeKey key, const Json& current) {
    // Starting from a copy keeps keys that aren't declared fields, such as the "$type" of a
    // pointed-to record.
    Json changed = current;
    for (const engine::FieldOf& entry : engine::FieldRegistry::FieldsOf(key)) {
      const engine::FieldInfo& field = *entry.field;
      changed[field.name] = Changed(*field.type, current.at(field.name), field.range);
    }
    return changed;
  }

  // A record that is already there keeps its class and has its fields changed. A null pointer gets
  // a new record of the first class that fits, or stays null if no class can be created.
  Json ChangedPointer(engine::TypeKey base, const Json& current) {
    if (!current.is_null()) {
      const SerializedType* type = engine::FieldRegistry::FindByName(current["$type"].get<std::string>());
      return ChangedRecord(type->key, current);
    }
    const SerializedType* type = CreatableRecord(base);
    if (!type) return nullptr;
    Json record = Json{{"$type", NameOf(type->key)}};
    const Json fields = ChangedRecord(type->key, DefaultFields(*type));
    for (const auto& [name, value] : fields.items()) record[name] = value;
    return record;
  }

  // Where a new list element starts before Changed alters it. Null is enough for references and
  // quaternions, whose changed values don't look at the current one, and for pointers, where it
  // asks for a new record.
  static Json DefaultOf(const ValueType& type) {
    switch (type.kind) {
      case ValueKind::Bool:
        return false;
      case ValueKind::Int:
      case ValueKind::Float:
        return 0;
      case ValueKind::String:
        return "";
      case ValueKind::Enum:
        return std::string(type.members.front().name);
      case ValueKind::Vector2:
        return Json::array({0, 0});
      case ValueKind::Vector3:
        return Json::array({0, 0, 0});
      case ValueKind::Vector4:
      case ValueKind::Color:
        return Json::array({0, 0, 0, 0});
      case ValueKind::Record:
        return DefaultFields(*engine::FieldRegistry::Find(type.type));
      case ValueKind::EventList:
      case ValueKind::List:
        return Json::array();
      default:
        return nullptr;
    }
  }

  // The id of a component of class `wanted` (or one derived from it) on an object of its own.
  Json ComponentOf(engine::TypeKey wanted) {
    // Only an exact match gives the tested component; a field that wants its base class gets a
    // component on another object.
    if (wanted == tested_.key) return 2;
    // Fields that want the same class share one component, so the file gains at most one extra
    // object for each wanted class.
    if (const auto known = components_.find(wanted); known != components_.end()) return known->second;
    for (const SerializedType* type : engine::FieldRegistry::All()) {
      if (!type->addComponent || (type->key != wanted && !engine::TypeRegistry::IsSubclassOf(type->key, wanted)))
        continue;
      // The object takes the odd id and its component the even one after it: 3 and 4 for the first
      // extra object, then 5 and 6. Ids 1 and 2 belong to the tested pair.
      const long long id = nextId_;
      nextId_ += 2;
      objects_.push_back(
          Json{{"id", id}, {"components", Json::array({Json{{"id", id + 1}, {"type", NameOf(type->key)}}})}});
      return components_[wanted] = id + 1;
    }
    // With no class to add, the reference is null, and the test reports it if the default was null
    // too.
    return nullptr;
  }

  const SerializedType& tested_;
  Json objects_ = Json::array();
  std::map<engine::TypeKey, long long> components_;
  long long nextId_ = 3;
};

std::vector<const SerializedType*> LoadableComponents() {
  std::vector<const SerializedType*> loadable;
  for (const SerializedType* type : engine::FieldRegistry::All()) {
    if (type->addComponent) loadable.push_back(type);
  }
  return loadable;
}

TEST(RoundTripTest, EveryComponentClassKeepsChangedValuesOfAllItsFields) {
  const std::vector<const SerializedType*> classes = LoadableComponents();
  // Guards against an empty or half-filled registry, with which the loop below would pass without
  // testing much.
  ASSERT_GT(classes.size(), 20u);
  for (const SerializedType* type : classes) {
    SCOPED_TRACE(NameOf(type->key));
    engine::World defaults;
    defaults.BeginActivationBatch();
    engine::SceneObject& holder = defaults.CreateObject("Default");
    void* fresh = type->addComponent(holder);
    engine::WriteContext context;
    ChangedScene scene(*type);
    // The defaults are written first because each changed value is derived from the default of its
    // field.
    const Json defaultFields = engine::FieldRegistry::WriteFields(type->key, fresh, context);
    const Json expected = scene.TestedFields(defaultFields);
    // A value equal to its default would survive the round trip even if it were never read, so
    // each one must be shown to differ first.
    for (const auto& [name, value] : expected.items())
      EXPECT_NE(value, defaultFields.at(name)) << name << " is unchanged";

    // Read in a batch that never ends: the creation hooks must not change what is compared.
    engine::World world;
    world.BeginActivationBatch();
    engine::SceneReader reader;
    ASSERT_TRUE(reader.Check(scene.File().dump(), "round-trip.json")) << reader.Errors().front();
    EXPECT_TRUE(reader.Warnings().empty()) << reader.Warnings().front();
    reader.Build(world);
    const Json written = engine::SceneWriter(world).Write("Round trip");
    ASSERT_FALSE(written["objects"][0]["components"].empty());
    const Json& fields = written["objects"][0]["components"][0]["fields"];
    // Goes through the expected fields and looks each up with at(), which throws if the writer
    // left one out.
    for (const auto& [name, value] : expected.items()) EXPECT_EQ(WithoutSharedIds(fields.at(name)), value) << name;
  }
}

}  // namespace
}  // namespace serializationtest
