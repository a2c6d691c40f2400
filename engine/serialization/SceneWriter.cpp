/*
 * Writes a world's templates and the objects of its active scene as a JSON document, leaving out
 * what equals the reader's defaults. Ids are handed out to all objects and components first, and
 * only then are the objects written, so a reference can point forwards as well as back. The text
 * is laid out by a printer of its own, which puts small plain values on one line. What can't be
 * written is recorded as a warning and doesn't stop the rest.
 */
#include "engine/serialization/SceneWriter.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/ValueCodec.h"
#include "engine/serialization/WriteContext.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace {
// The active scene's objects (every object outside templates while no scene
// is loaded) and the templates.
bool IsWritten(const SceneObject& object, int activeScene) {
  return object.IsTemplate() || object.SceneIndex() == activeScene;
}

// Small arrays and objects of plain values on one line, the rest indented,
// so that a file reads by object and diffs by field.
constexpr std::size_t kLineWidth = 100;

bool IsFlat(const Json& value) {
  if (!value.is_structured()) return true;
  for (const Json& element : value) {
    if (element.is_structured()) return false;
  }
  // The compact dump is measured, without the indent, the key or the spaces that printing adds:
  // [1,2,3] counts as 7 characters but is printed as 9. A printed line can thus be somewhat longer
  // than the limit.
  return value.dump().size() <= kLineWidth;
}

// One line: {"a": 1, "b": [1, 2]}.
void PrintFlat(const Json& value, std::string& out) {
  if (!value.is_structured()) {
    out += value.dump();
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  std::size_t index = 0;
  for (const auto& [key, element] : value.items()) {
    if (index++ > 0) out += ", ";
    // Dumping the key as JSON quotes and escapes it. For an array the iteration gives the index as
    // key, which must not be printed.
    if (object) out += Json(key).dump() + ": ";
    PrintFlat(element, out);
  }
  out += object ? '}' : ']';
}

// The indent is that of the closing bracket. The opening one gets none, because the caller has
// already written the indent and any key before it.
void Print(const Json& value, int indent, std::string& out) {
  if (IsFlat(value)) {
    PrintFlat(value, out);
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  std::size_t index = 0;
  for (const auto& [key, element] : value.items()) {
    out += inner;
    if (object) out += Json(key).dump() + ": ";
    Print(element, indent + 2, out);
    // The index is raised before the comparison, so the last element gets no comma: of two, the
    // first compares 1 with 2 and the second 2 with 2.
    out += ++index < value.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

Json WriteComponent(const Component& component, long long id, WriteContext& context) {
  const SerializedType* type = FieldRegistry::Find(component.Type().key);
  Json written = Json::object();
  written["id"] = id;
  written["type"] = component.TypeName();
  if (!component.Enabled()) written["enabled"] = false;
  // The cast gives the address of the complete object, which is what the exact class's key
  // describes; the address of the Component part may differ from it. The class must be registered,
  // which WriteObject tests beforehand.
  written["fields"] = FieldRegistry::WriteFields(type->key, dynamic_cast<const void*>(&component), context);
  return written;
}

Json WriteObject(const SceneObject& object, WriteContext& context) {
  // The codecs ask for a context, but whatever they might record for plain transform values is
  // dropped.
  WriteContext unused;
  const Transform& transform = object.GetTransform();
  Json written = Json::object();
  written["id"] = context.IdOf(object.Id());
  written["name"] = object.Name();
  if (object.Tag() != "Untagged") written["tag"] = object.Tag();
  if (object.Layer() != 0) written["layer"] = object.Layer();
  if (!object.ActiveSelf()) written["active"] = false;
  if (object.IsTemplate()) written["template"] = true;
  if (const Transform* parent = transform.Parent()) {
    // An id of 0 means that the parent isn't among the written objects. The child keeps its local
    // values unconverted, so as a root it may stand elsewhere in the world.
    if (const long long id = context.IdOf(parent->Owner().Id())) {
      written["parent"] = id;
    } else {
      context.Warning("\"" + object.Name() + "\" has a parent outside the scene; written as a root");
    }
  }
  if (transform.LocalPosition() != Vec3::Zero)
    written["position"] = ValueCodec<Vector3>::Write(transform.LocalPosition(), unused);
  if (transform.LocalRotation() != Quat::Identity) {
    written["rotation"] = ValueCodec<Quaternion>::Write(transform.LocalRotation(), unused);
  }
  if (transform.LocalScale() != Vec3::One)
    written["scale"] = ValueCodec<Vector3>::Write(transform.LocalScale(), unused);
  Json components = Json::array();
  // The component at index 0 is passed over here and when ids are assigned in Write; both loops
  // have to start at the same place.
  for (std::size_t i = 1; i < object.Components().size(); ++i) {
    const Component& component = *object.Components()[i];
    if (!component.IsLive()) continue;
    const WriteContext::Step step(context, "\"" + object.Name() + "\"." + component.TypeName());
    if (!FieldRegistry::Find(component.Type().key)) {
      context.Warning("the class has no declared fields; the component is not written");
      continue;
    }
    components.push_back(WriteComponent(component, context.IdOf(component.Id()), context));
  }
  if (!components.empty()) written["components"] = std::move(components);
  return written;
}
}  // namespace

std::string SceneWriter::Text(const Json& file) {
  std::string text;
  Print(file, 0, text);
  return text;
}

bool SceneWriter::IsKeptOut(const SceneObject& object) const {
  // Comparing the root leaves out a kept template together with everything below it.
  const SceneObject& root = object.GetTransform().Root().Owner();
  return std::find(keptOut_.begin(), keptOut_.end(), &root) != keptOut_.end();
}

// Only the address is stored, so the template has to live until the writing is done. An object
// that isn't a root would have no effect, as only roots are compared.
void SceneWriter::KeepOut(const SceneObject& rootTemplate) { keptOut_.push_back(&rootTemplate); }

Json SceneWriter::Write(const std::string& sceneName) {
  WriteContext context;
  // Kept templates are entered by name, so that they have an entry in the context although they
  // get no local id.
  for (const SceneObject* kept : keptOut_) context.AssignExternal(kept->Id(), kept->Name());
  std::vector<const SceneObject*> objects;
  long long nextId = 1;
  for (const SceneObject* object : world_.LiveObjects()) {
    if (!IsWritten(*object, world_.ActiveScene().buildIndex) || IsKeptOut(*object)) continue;
    objects.push_back(object);
    // Numbers run through an object and then its components: one with two components beyond the
    // first takes 1, 2 and 3, and the next object 4. Components that are later skipped still use
    // up a number, so the file may have gaps.
    context.AssignId(object->Id(), nextId++);
    for (std::size_t i = 1; i < object->Components().size(); ++i)
      context.AssignId(object->Components()[i]->Id(), nextId++);
  }
  Json file = Json::object();
  file["format"] = kFormat;
  file["scene"] = sceneName;
  Json list = Json::array();
  for (const SceneObject* object : objects) list.push_back(WriteObject(*object, context));
  file["objects"] = std::move(list);
  warnings_ = context.Warnings();
  return file;
}

bool SceneWriter::WriteFile(const std::string& sceneName, const std::string& path) {
  const Json file = Write(sceneName);
  std::ofstream out(path, std::ios::binary);
  out << Text(file) << '\n';
  // A failed open leaves the stream in a failed state and turns the output into nothing, so this
  // one test covers it as well.
  if (!out) {
    Debug::LogError("Scene file \"" + path + "\" couldn't be written.");
    return false;
  }
  for (const std::string& warning : warnings_) Debug::LogWarning(path + ": " + warning);
  return true;
}

}  // namespace engine
