/*
 * Turns scene text into a checked document, then into live objects. The check runs in stages, each
 * relying on the one before: the top-level shape, then ids and component classes, then values and
 * parents, then cycles among the parents. Building walks the same document in several passes, so
 * that a reference may name an object that stands later in the list. The two halves share the
 * stored document and the clean flag, and the build reads the document without testing it again.
 */
#include "engine/serialization/SceneReader.h"

#include "engine/core/Debug.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/CurrentWorldScope.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/ReadContext.h"
#include "engine/serialization/SceneWriter.h"
#include "engine/serialization/ValueCodec.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {

namespace {
const std::set<std::string> kObjectKeys = {"id",     "name",     "tag",      "layer", "active",    "template",
                                           "parent", "position", "rotation", "scale", "components"};
const std::set<std::string> kComponentKeys = {"id", "type", "enabled", "fields"};

// Written rotations are unit length; others are normalised (with a warning from the check).
bool IsUnit(const Quaternion& rotation) {
  // This is the squared length, so the tolerance on the length itself is about half as wide. A
  // length of 1.00001 squares to about 1.00002 and counts as not unit. Infinite and NaN components
  // fail the first test.
  const float length = glm::dot(rotation, rotation);
  return std::isfinite(length) && std::abs(length - 1.0f) < 1e-5f;
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its exception tag and its own position.
std::string ParseReason(const std::string& what) {
  std::string reason = what;
  if (const auto tag = reason.find("] "); tag != std::string::npos) reason = reason.substr(tag + 2);
  if (const auto colon = reason.find(": "); reason.rfind("parse error", 0) == 0 && colon != std::string::npos) {
    reason = reason.substr(colon + 2);
  }
  return reason;
}

bool CheckKeys(const Json& entry, const std::set<std::string>& known, const char* what, ReadContext& context) {
  bool clean = true;
  for (const auto& [key, unused] : entry.items()) {
    // Error returns false, so assigning its result can only turn the flag off, and the loop goes
    // on to report the remaining unknown keys.
    if (!known.contains(key)) clean = context.Error("unknown key \"" + key + "\" of " + what);
  }
  return clean;
}

// A flag of an entry whose own check may not have passed yet.
bool Flag(const Json& entry, const char* key) {
  const auto value = entry.find(key);
  return value != entry.end() && value->is_boolean() && value->get<bool>();
}

// Zero is refused because ParentOf uses it for "no parent". The integer test has to come first,
// since the conversion would also accept a fraction.
bool IsId(const Json& value) { return value.is_number_integer() && value.get<long long>() > 0; }

// Null when the type is missing, not a string or not registered. Code that runs after DeclareIds
// has passed uses the result without a null test.
const SerializedType* ComponentClass(const Json& component) {
  const auto type = component.find("type");
  return type != component.end() && type->is_string() ? FieldRegistry::FindByName(type->get<std::string>()) : nullptr;
}

// The ids of the file and the classes they name, so that references can be
// checked in any order.
bool DeclareIds(const Json& objects, ReadContext& context) {
  bool clean = true;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ReadContext::Step step(context, i);
    const Json& object = objects[i];
    if (!object.is_object()) {
      clean = context.Error("expected an object");
      continue;
    }
    if (!object.contains("id") || !IsId(object["id"])) {
      clean = context.Error("missing \"id\": a positive integer, unique in the file");
    } else if (!context.DeclareId(object["id"].get<long long>(), KeyOf<SceneObject>())) {
      clean = context.Error("local id " + object["id"].dump() + " is used twice");
    }
    if (!object.contains("components")) continue;
    const ReadContext::Step components(context, "components");
    if (!object["components"].is_array()) {
      clean = context.Error("expected a list of components");
      continue;
    }
    for (std::size_t c = 0; c < object["components"].size(); ++c) {
      const ReadContext::Step entry(context, c);
      const Json& component = object["components"][c];
      if (!component.is_object()) {
        clean = context.Error("expected a component");
        continue;
      }
      const SerializedType* type = ComponentClass(component);
      if (!component.contains("type") || !component["type"].is_string()) {
        clean = context.Error("missing \"type\": the component's full class name");
        continue;
      }
      const std::string name = component["type"].get<std::string>();
      if (!type || !type->isComponent) {
        clean = context.Error("unknown component type \"" + name + "\"");
        continue;
      }
      if (!type->addComponent) {
        clean = context.Error("component type \"" + name + "\" cannot be added (abstract, or no default constructor)");
        continue;
      }
      // A component may go without an id; it is then built as usual, but no local id leads to it.
      if (!component.contains("id")) continue;
      if (!IsId(component["id"])) {
        clean = context.Error("\"id\" must be a positive integer");
      } else if (!context.DeclareId(component["id"].get<long long>(), type->key)) {
        clean = context.Error("local id " + component["id"].dump() + " is used twice");
      }
    }
  }
  return clean;
}

template <class V>
bool CheckValue(const Json& entry, const char* key, ReadContext& context) {
  const auto value = entry.find(key);
  if (value == entry.end()) return true;
  const ReadContext::Step step(context, key);
  return ValueCodec<V>::Check(*value, context);
}

bool CheckComponent(const Json& component, ReadContext& context) {
  bool clean = CheckKeys(component, kComponentKeys, "a component", context);
  // The call stands before "&& clean" so that it runs even after an earlier failure; the other way
  // round, the first error would hide the rest.
  clean = CheckValue<bool>(component, "enabled", context) && clean;
  if (component.contains("fields")) {
    const ReadContext::Step step(context, "fields");
    // The class can't be null here: DeclareIds has already refused components whose type is
    // unknown.
    clean = FieldRegistry::CheckFields(ComponentClass(component)->key, component["fields"], context) && clean;
  }
  return clean;
}

bool CheckObject(const Json& object, const std::map<long long, const Json*>& byId, ReadContext& context) {
  bool clean = CheckKeys(object, kObjectKeys, "an object", context);
  clean = CheckValue<std::string>(object, "name", context) && clean;
  clean = CheckValue<std::string>(object, "tag", context) && clean;
  clean = CheckValue<bool>(object, "active", context) && clean;
  clean = CheckValue<bool>(object, "template", context) && clean;
  clean = CheckValue<Vector3>(object, "position", context) && clean;
  // The value is read only after its own check has passed. A missing rotation stays the identity,
  // which is unit length, and so gives no warning. A rotation of another length is only warned
  // about and doesn't fail the file.
  if (CheckValue<Quaternion>(object, "rotation", context)) {
    Quaternion rotation = Quat::Identity;
    if (object.contains("rotation")) ValueCodec<Quaternion>::Read(object["rotation"], rotation, context);
    if (!IsUnit(rotation)) {
      const ReadContext::Step step(context, "rotation");
      context.Warning("not a unit quaternion; normalised");
    }
  } else {
    clean = false;
  }
  clean = CheckValue<Vector3>(object, "scale", context) && clean;
  if (object.contains("layer")) {
    const ReadContext::Step step(context, "layer");
    const Json& layer = object["layer"];
    if (!layer.is_number_integer() || layer.get<long long>() < 0 ||
        layer.get<long long>() >= LayerMatrix::kLayerCount) {
      clean = context.Error("expected a layer from 0 to " + std::to_string(LayerMatrix::kLayerCount - 1));
    }
  }
  if (object.contains("parent")) {
    const ReadContext::Step step(context, "parent");
    // Null is let through as "no parent". For anything else the lookup in byId relies on this
    // check having found the id declared as a scene object.
    if (!detail::CheckLocalId(object["parent"], KeyOf<SceneObject>(), true, context)) {
      clean = false;
    } else if (!object["parent"].is_null()) {
      const Json& parent = *byId.at(object["parent"].get<long long>());
      // The parent may stand later in the list, with its own flag still unchecked, which is why
      // both flags are read through Flag.
      if (Flag(parent, "template") && !Flag(object, "template")) {
        clean = context.Error("a child of a template must be a template too");
      }
    }
  }
  if (!object.contains("components")) return clean;
  const ReadContext::Step step(context, "components");
  for (std::size_t c = 0; c < object["components"].size(); ++c) {
    const ReadContext::Step entry(context, c);
    clean = CheckComponent(object["components"][c], context) && clean;
  }
  return clean;
}

// Returns 0 for a root, which can't clash with an id because those are positive. A parent that is
// neither null nor an integer must have been refused before this is called.
long long ParentOf(const Json& object) {
  const auto parent = object.find("parent");
  return parent == object.end() || parent->is_null() ? 0 : parent->get<long long>();
}

// Climbs from each object to its root. Without a cycle a chain has fewer steps than there are
// objects, so exceeding their number proves one. With two objects that are each other's parent,
// the third step exceeds 2 and reports the cycle. The place named is the object the climb began
// at, which may only hang below the cycle. It stops at the first one found.
bool CheckHierarchy(const Json& objects, const std::map<long long, const Json*>& byId, ReadContext& context) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    std::size_t steps = 0;
    for (long long parent = ParentOf(objects[i]); parent != 0; parent = ParentOf(*byId.at(parent))) {
      if (++steps > objects.size()) {
        const ReadContext::Step step(context, i);
        return context.Error("the parents form a cycle");
      }
    }
  }
  return true;
}
}  // namespace

bool SceneReader::Check(std::string_view text, std::string fileName, const World* world) {
  fileName_ = std::move(fileName);
  errors_.clear();
  warnings_.clear();
  clean_ = false;
  // Malformed text ends the check with this single error, as there is no document to look into.
  try {
    document_ = Json::parse(text);
  } catch (const Json::parse_error& failure) {
    errors_.push_back(fileName_ + ": " + LineAndColumn(text, failure.byte) +
                      ": malformed JSON: " + ParseReason(failure.what()));
    return false;
  }
  ReadContext context;
  context.SetWorld(world);
  bool clean = document_.is_object() || context.Error("expected an object with \"objects\"");
  if (clean) {
    const auto format = document_.find("format");
    // A file without a format is accepted; one that states another format is refused.
    if (format != document_.end() && *format != SceneWriter::kFormat) {
      const ReadContext::Step step(context, "format");
      clean = context.Error("unknown format " + format->dump() + " (this build reads format " +
                            std::to_string(SceneWriter::kFormat) + ")");
    }
    for (const auto& [key, unused] : document_.items()) {
      if (key != "format" && key != "scene" && key != "objects") clean = context.Error("unknown key \"" + key + "\"");
    }
    clean = CheckValue<std::string>(document_, "scene", context) && clean;
    if (!document_.contains("objects") || !document_["objects"].is_array()) {
      clean = context.Error("missing \"objects\": the list of scene objects");
    }
  }
  // The stages below index into the list and its entries directly, so they run only once the top
  // level has the right shape.
  if (clean) {
    const ReadContext::Step step(context, "objects");
    const Json& objects = document_["objects"];
    clean = DeclareIds(objects, context);
    if (clean) {
      // The pointers lead into the stored document, which must not change while the map is in use.
      std::map<long long, const Json*> byId;
      for (const Json& object : objects) byId[object["id"].get<long long>()] = &object;
      for (std::size_t i = 0; i < objects.size(); ++i) {
        const ReadContext::Step entry(context, i);
        clean = CheckObject(objects[i], byId, context) && clean;
      }
      // Cycles are looked for only after all objects have passed, since the climb needs each
      // parent to be null or an id in the map.
      clean = clean && CheckHierarchy(objects, byId, context);
    }
  }
  for (const std::string& error : context.Errors()) errors_.push_back(fileName_ + ": " + error);
  for (const std::string& warning : context.Warnings()) warnings_.push_back(fileName_ + ": " + warning);
  // Any recorded error blocks the build, even if its false result was lost on the way up. Warnings
  // don't.
  clean_ = clean && errors_.empty();
  sceneName_ = clean_ ? document_.value("scene", std::string()) : std::string();
  return clean_;
}

bool SceneReader::CheckFile(const std::string& path, const World* world) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fileName_ = path;
    errors_ = {path + ": the file cannot be read"};
    warnings_.clear();
    clean_ = false;
    return false;
  }
  std::ostringstream text;
  // The whole file is taken into memory, and binary mode keeps its bytes free of newline
  // translation.
  text << in.rdbuf();
  return Check(text.str(), path, world);
}

void SceneReader::Build(World& world) const {
  if (!clean_) {
    Debug::LogError("Scene file \"" + fileName_ + "\" has not been checked cleanly; nothing is built.");
    return;
  }
  const CurrentWorldScope current(world);
  const Json& objects = document_["objects"];
  ReadContext context;
  context.SetWorld(&world);
  {
    const ReadContext::Step step(context, "objects");
    // The context is new and knows none of the ids from the check, so they are declared again. The
    // result is ignored because the same document has already passed.
    DeclareIds(objects, context);
  }
  context.StartReading();
  // The batch stays open across all passes below. A return added before its end would leave it
  // open.
  world.BeginActivationBatch();
  std::vector<SceneObject*> made;
  std::vector<std::vector<void*>> components;
  // First pass: creates and binds all objects and components before any parent or field is read,
  // so that the order of the list doesn't matter.
  for (const Json& entry : objects) {
    const std::string name = entry.value("name", std::string("New Object"));
    SceneObject& object = entry.value("template", false) ? world.CreateTemplate(name) : world.CreateObject(name);
    context.BindId(entry["id"].get<long long>(), object);
    object.SetTag(entry.value("tag", std::string("Untagged")));
    object.SetLayer(entry.value("layer", 0));
    made.push_back(&object);
    components.emplace_back();
    for (const Json& component : entry.value("components", Json::array())) {
      const SerializedType* type = ComponentClass(component);
      void* added = type->addComponent(object);
      // The lists grow in file order, so made[i] belongs to objects[i] and components[i][c] to the
      // component at c; the later passes depend on that pairing.
      components.back().push_back(added);
      // The added pointer has no static type, so the class's own conversion has to turn it into a
      // component before it can be bound.
      if (component.contains("id")) context.BindId(component["id"].get<long long>(), *type->asComponent(added));
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json& entry = objects[i];
    Transform& transform = made[i]->GetTransform();
    // Second pass: parents and transforms. The cast to a scene object holds because the check
    // accepts only ids declared as one.
    if (const long long parent = ParentOf(entry)) {
      transform.SetParent(&static_cast<SceneObject*>(context.Bound(parent))->GetTransform(), false);
    }
    // These defaults have to match the values SceneWriter leaves out, or an object written at rest
    // would come back moved, turned or scaled.
    Vector3 position = Vec3::Zero;
    Quaternion rotation = Quat::Identity;
    Vector3 scale = Vec3::One;
    if (entry.contains("position")) ValueCodec<Vector3>::Read(entry["position"], position, context);
    if (entry.contains("rotation")) ValueCodec<Quaternion>::Read(entry["rotation"], rotation, context);
    if (entry.contains("scale")) ValueCodec<Vector3>::Read(entry["scale"], scale, context);
    transform.SetLocalPosition(position);
    // The same test as in the check, so the second branch is reached just for the rotations that
    // were warned about.
    if (IsUnit(rotation)) {
      transform.RestoreLocalRotation(rotation);
    } else {
      transform.SetLocalRotation(rotation);
    }
    transform.SetLocalScale(scale);
  }
  // Third pass: field values, which may refer to any object or component bound above. A component
  // is disabled only after its fields are set.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json list = objects[i].value("components", Json::array());
    for (std::size_t c = 0; c < list.size(); ++c) {
      const SerializedType* type = ComponentClass(list[c]);
      if (list[c].contains("fields"))
        FieldRegistry::ReadFields(type->key, components[i][c], list[c]["fields"], context);
      if (!list[c].value("enabled", true)) type->asComponent(components[i][c])->SetEnabled(false);
    }
  }
  // Objects are switched off last but still inside the batch, so the flag is in place before the
  // batch ends.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i].value("active", true)) made[i]->SetActive(false);
  }
  world.EndActivationBatch();
}

void SceneReader::LogMessages() const {
  // Warnings are logged for a refused file too, ahead of its errors; the count in the last line
  // leaves them out.
  for (const std::string& warning : warnings_) Debug::LogWarning(warning);
  if (clean_) return;
  for (const std::string& error : errors_) Debug::LogError(error);
  Debug::LogError("Scene file \"" + fileName_ + "\" not loaded: " + std::to_string(errors_.size()) + " error(s).");
}

}  // namespace engine
