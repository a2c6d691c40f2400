/*
 * Keeps one table of serialised classes for the whole process and uses it to turn an object's
 * fields into JSON and back. Classes point to their bases by key, so each operation follows that
 * chain and moves the object pointer to the class that declares a field before calling its
 * accessor. Loading takes two passes over the same JSON: CheckFields must accept it first, because
 * ReadFields looks fields up without testing the result.
 */
#include "engine/serialization/FieldRegistry.h"

#include "engine/serialization/ReadContext.h"
#include "engine/serialization/WriteContext.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace engine {

namespace {
// Entries are heap-allocated so that pointers handed out stay valid while more register.
std::vector<std::unique_ptr<SerializedType>>& Table() {
  // Built on first use, since registrations run from static objects in other source files, whose
  // order of construction is not fixed.
  static std::vector<std::unique_ptr<SerializedType>> table;
  return table;
}

// `key` and its bases with fields, the class itself first.
std::vector<const SerializedType*> Chain(TypeKey key) {
  std::vector<const SerializedType*> chain;
  // Bases are looked up here rather than at registration, so a derived class may register before
  // its base. An unregistered base ends the chain.
  for (const SerializedType* type = FieldRegistry::Find(key); type;
       type = type->base ? FieldRegistry::Find(type->base) : nullptr) {
    chain.push_back(type);
  }
  return chain;
}

std::string TypeName(TypeKey key) {
  const TypeInfo* info = TypeRegistry::Find(key);
  return info ? info->fullName : std::string("an unregistered class");
}

std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A number field's value inside its range, or the value itself.
Json Clamped(const FieldInfo& field, const Json& value) {
  if (!field.range || !value.is_number()) return value;
  const double number = value.get<double>();
  const double clamped = std::clamp(number, field.range->min, field.range->max);
  // Returning the original keeps large integers exact and lets CheckFields detect clamping by
  // comparing. With a range of 0 to 100, 250 becomes 100 and 40 comes back untouched.
  if (clamped == number) return value;
  if (field.type->kind == ValueKind::Int) return Json(static_cast<long long>(clamped));
  return Json(clamped);
}
}  // namespace

const SerializedType& FieldRegistry::Register(SerializedType type) {
  // The first registration of a key wins; a later one is dropped.
  if (const SerializedType* existing = Find(type.key)) return *existing;
  Table().push_back(std::make_unique<SerializedType>(std::move(type)));
  return *Table().back();
}

const SerializedType* FieldRegistry::Find(TypeKey key) {
  for (const auto& entry : Table()) {
    if (entry->key == key) return entry.get();
  }
  return nullptr;
}

const SerializedType* FieldRegistry::Find(const std::type_info& info) {
  for (const auto& entry : Table()) {
    if (*entry->info == info) return entry.get();
  }
  return nullptr;
}

const SerializedType* FieldRegistry::FindByName(std::string_view fullName) {
  const TypeInfo* info = TypeRegistry::FindByName(fullName);
  return info ? Find(info->key) : nullptr;
}

std::vector<const SerializedType*> FieldRegistry::All() {
  std::vector<const SerializedType*> all;
  for (const auto& entry : Table()) all.push_back(entry.get());
  return all;
}

std::vector<FieldOf> FieldRegistry::FieldsOf(TypeKey key) {
  std::vector<const SerializedType*> chain = Chain(key);
  std::vector<FieldOf> fields;
  // The chain starts at the derived class, so walking it backwards puts the base's fields first.
  for (auto type = chain.rbegin(); type != chain.rend(); ++type) {
    for (const FieldInfo& field : (*type)->fields) fields.push_back({*type, &field});
  }
  return fields;
}

// Searches from the derived class up, so its field hides a base field of the same name.
FieldOf FieldRegistry::FindField(TypeKey key, std::string_view name) {
  for (const SerializedType* type : Chain(key)) {
    for (const FieldInfo& field : type->fields) {
      if (field.name == name) return {type, &field};
    }
  }
  return {};
}

// `to` must be `from` or one of its registered bases. Each step converts through the real types,
// because a base may sit at a different address inside the object.
void* FieldRegistry::Upcast(void* object, TypeKey from, TypeKey to) {
  for (const SerializedType* type = Find(from); type && type->key != to; type = Find(type->base)) {
    object = type->toBase(object);
  }
  return object;
}

Json FieldRegistry::WriteFields(TypeKey key, const void* object, WriteContext& context) {
  Json fields = Json::object();
  for (const FieldOf& entry : FieldsOf(key)) {
    const WriteContext::Step step(context, entry.field->name);
    const void* owner = Upcast(const_cast<void*>(object), key, entry.owner->key);
    fields[entry.field->name] = entry.field->write(owner, context);
  }
  return fields;
}

bool FieldRegistry::CheckFields(TypeKey key, const Json& fields, ReadContext& context) {
  if (!fields.is_object()) return context.Error("expected an object of fields");
  bool clean = true;
  for (const auto& [name, value] : fields.items()) {
    // ReadFields must skip the same names, as they never get a lookup check.
    if (!name.empty() && name.front() == '$') continue;
    const ReadContext::Step step(context, name);
    const FieldOf entry = FindField(key, name);
    if (!entry.field) {
      clean = context.Error("unknown field \"" + name + "\" of " + TypeName(key));
      continue;
    }
    if (!entry.field->check(value, context)) {
      clean = false;
      continue;
    }
    const FieldInfo& field = *entry.field;
    // Only a number in a field with a range can differ here, so the number and range read below
    // exist.
    if (Clamped(field, value) != value) {
      context.Warning("value " + NumberText(value.get<double>()) + " is outside [" + NumberText(field.range->min) +
                      ", " + NumberText(field.range->max) + "]; clamped");
    }
  }
  return clean;
}

void FieldRegistry::ReadFields(TypeKey key, void* object, const Json& fields, ReadContext& context) {
  for (const auto& [name, value] : fields.items()) {
    if (!name.empty() && name.front() == '$') continue;
    const ReadContext::Step step(context, name);
    const FieldOf entry = FindField(key, name);
    // Fields absent from the JSON keep the value the object already has.
    entry.field->read(Upcast(object, key, entry.owner->key), Clamped(*entry.field, value), context);
  }
}

bool FieldRegistry::IsShown(const FieldInfo& field, const Json& fields) {
  if (!field.condition) return true;
  const auto source = fields.find(field.condition->sourceField);
  // A source field missing from the JSON counts as not holding, so the field is hidden, or shown
  // with `inverse`.
  const bool holds = source != fields.end() && *source == field.condition->compareValue;
  return holds != field.condition->inverse;
}

}  // namespace engine
