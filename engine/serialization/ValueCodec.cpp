/*
 * Carries out the parts of the value codecs that do not depend on a template type: floats, local
 * ids, call lists, and records held directly or by pointer. The functions come in sets of check,
 * read and write, and what a check proves (a key is present, a type is known, a number fits) the
 * matching read uses without testing again. The context joins them: checks look up declared ids
 * and declare shared ones in it, reads fetch bound objects and shared records from it, and writes
 * ask it for ids and leave warnings in it.
 */
#include "engine/serialization/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::detail {

namespace {
// The match is exact, so "inf" or "nan" is refused.
bool IsNonFiniteName(const Json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return text == "Infinity" || text == "-Infinity" || text == "NaN";
}

// Decides whether an object of class `declared` may stand where `wanted` is asked for. A null
// `wanted` lets everything through; CheckCalls uses that for targets and leaves the method lookup
// to judge the class. A scene object never passes the class test in the last line, which takes the
// exact class or a subclass of it.
bool Accepts(TypeKey declared, TypeKey wanted, bool wantsObject) {
  const bool isObject = declared == KeyOf<SceneObject>();
  if (!wanted) return true;
  if (wantsObject) return isObject || wanted == KeyOf<Object>();
  return !isObject && (declared == wanted || TypeRegistry::IsSubclassOf(declared, wanted));
}

// Serves messages only; the return after the switch covers a kind outside the listed ones.
std::string ArgumentName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "none";
    case ArgumentKind::Bool:
      return "true or false";
    case ArgumentKind::Int:
      return "an integer";
    case ArgumentKind::Float:
      return "a number";
    case ArgumentKind::String:
      return "a string";
    case ArgumentKind::Object:
      return "a local id";
  }
  return "a value";
}

// Proves what ReadArgument relies on: the key is present exactly when the method takes an
// argument, and its value has the method's type. An argument given to a method without one is an
// error, not ignored.
bool CheckArgument(const Json& call, const MethodInfo& method, ReadContext& context) {
  const auto argument = call.find("argument");
  if (method.argument == ArgumentKind::None) {
    return argument == call.end() || context.Error("method \"" + method.name + "\" takes no argument");
  }
  if (argument == call.end()) {
    return context.Error("method \"" + method.name + "\" takes an argument: " + ArgumentName(method.argument));
  }
  const ReadContext::Step step(context, "argument");
  switch (method.argument) {
    case ArgumentKind::Bool:
      return argument->is_boolean() || context.Error("expected true or false");
    case ArgumentKind::Int:
      // The int codec also checks the range, so with a 32-bit int 2147483648 is refused here and
      // get<int>() in ReadArgument cannot cut a number short.
      return ValueCodec<int>::Check(*argument, context);
    case ArgumentKind::Float:
      return IsFloatValue(*argument) || context.Error("expected a number");
    case ArgumentKind::String:
      return argument->is_string() || context.Error("expected a string");
    case ArgumentKind::Object:
      return CheckLocalId(*argument, method.objectArgument, method.objectArgument == KeyOf<SceneObject>(), context);
    case ArgumentKind::None:
      break;
  }
  return true;
}

// For a method without an argument `value` is the end iterator, which the None case leaves alone;
// the other cases dereference it on the strength of CheckArgument.
CallArgument ReadArgument(const Json& call, const MethodInfo& method, ReadContext& context) {
  CallArgument argument;
  argument.kind = method.argument;
  const auto value = call.find("argument");
  switch (method.argument) {
    case ArgumentKind::Bool:
      argument.boolValue = value->get<bool>();
      break;
    case ArgumentKind::Int:
      argument.intValue = value->get<int>();
      break;
    case ArgumentKind::Float:
      argument.floatValue = ReadFloat(*value);
      break;
    case ArgumentKind::String:
      argument.stringValue = value->get<std::string>();
      break;
    case ArgumentKind::Object:
      argument.objectValue = Ref<Object>(ReadLocalId(*value, context));
      break;
    case ArgumentKind::None:
      break;
  }
  return argument;
}

Json WriteArgument(const CallArgument& argument, WriteContext& context) {
  switch (argument.kind) {
    case ArgumentKind::Bool:
      return argument.boolValue;
    case ArgumentKind::Int:
      return argument.intValue;
    case ArgumentKind::Float:
      return WriteFloat(argument.floatValue);
    case ArgumentKind::String:
      return argument.stringValue;
    case ArgumentKind::Object:
      // A reference that yields no object becomes null here, without the warning WriteLocalId
      // gives for an id the file cannot name.
      return argument.objectValue.Get() ? WriteLocalId(argument.objectValue.Id(), context) : Json(nullptr);
    case ArgumentKind::None:
      break;
  }
  return nullptr;
}
}  // namespace

// Goes through text to drop the digits a plain widening would add: 0.3f would widen to
// 0.30000001192092896, but to_chars gives "0.3" and strtod makes that the double 0.3.
Json WriteFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  // to_chars writes no terminator, which strtod needs. The shortest text of a float is far below
  // 32 characters, so there is room to add one.
  const auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  // The double nearest the float's shortest text prints as that text again.
  return std::strtod(text, nullptr);
}

bool IsFloatValue(const Json& value) { return value.is_number() || IsNonFiniteName(value); }

float ReadFloat(const Json& value) {
  if (value.is_number()) {
    // Beyond the float range a number reads as an infinity, as a float literal would.
    const double number = value.get<double>();
    // The test has to come before the cast, as converting a double outside the float range is
    // undefined behaviour. So 1e39 gives positive and -1e39 negative infinity.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
      return number > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
  }
  const auto& text = value.get_ref<const std::string&>();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  // Only the two infinities are left at this point, so a text other than "Infinity" is the
  // negative one.
  return text == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// The length must match exactly. With `what` as "quaternion [x, y, z, w]" and a count of 4, the
// message reads "expected a quaternion [x, y, z, w]: an array of 4 numbers".
bool CheckFloats(const Json& value, std::size_t count, const char* what, ReadContext& context) {
  if (!value.is_array() || value.size() != count) {
    return context.Error(std::string("expected a ") + what + ": an array of " + std::to_string(count) + " numbers");
  }
  for (const Json& number : value) {
    if (!IsFloatValue(number)) return context.Error(std::string("expected a ") + what + ": an array of numbers");
  }
  return true;
}

std::string DescribeId(TypeKey type) {
  if (type == KeyOf<SceneObject>()) return "a scene object";
  const TypeInfo* info = TypeRegistry::Find(type);
  return info ? "a " + info->fullName : std::string("a component");
}

// Tries the accepted forms in order: null, which suits every reference; an object holding nothing
// but a "template" string; then an integer that the file declares.
bool CheckLocalId(const Json& value, TypeKey wanted, bool wantsObject, ReadContext& context) {
  if (value.is_null()) return true;
  if (value.is_object() && value.size() == 1 && value.contains("template") && value["template"].is_string()) {
    const std::string& name = value["template"].get_ref<const std::string&>();
    // An outside template is a scene object, so where another class is wanted it is refused before
    // its name is even looked up.
    if (!wantsObject && wanted)
      return context.Error("template \"" + name + "\" outside the file is a scene object, not " + DescribeId(wanted));
    return context.FindTemplate(name) || context.Error("no template \"" + name + "\" outside the file");
  }
  if (!value.is_number_integer()) return context.Error("expected a local id, {\"template\": name} or null");
  const long long id = value.get<long long>();
  const TypeKey declared = context.DeclaredType(id);
  if (!declared) return context.Error("dangling local id " + std::to_string(id));
  if (!Accepts(declared, wanted, wantsObject)) {
    return context.Error("local id " + std::to_string(id) + " is " + DescribeId(declared) + ", not " +
                         (wantsObject ? std::string("a scene object") : DescribeId(wanted)));
  }
  return true;
}

// An integer yields what the context has bound to that id, so objects must be bound before the
// fields that refer to them are read. Callers narrow the result to their own class.
Object* ReadLocalId(const Json& value, ReadContext& context) {
  if (value.is_null()) return nullptr;
  if (value.is_object()) return context.FindTemplate(value["template"].get<std::string>());
  return context.Bound(value.get<long long>());
}

// The outside name is tried first, so an object that has one never reaches the warning. Zero from
// IdOf means no id in this file, so 0 cannot serve as a real local id.
Json WriteLocalId(ObjectId id, WriteContext& context) {
  if (const std::string* name = context.ExternalName(id)) return Json{{"template", *name}};
  const long long local = context.IdOf(id);
  if (local == 0) {
    context.Warning("refers to an object outside the scene; written as null");
    return nullptr;
  }
  return local;
}

// Goes on after a bad call, so that one pass reports the faults of them all. Method and argument
// can only be judged once the target's class is known, so a fault in shape, target or method skips
// to the next call, while an unknown key does not.
bool CheckCalls(const Json& value, ReadContext& context) {
  if (!value.is_array()) return context.Error("expected a list of calls");
  bool clean = true;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const ReadContext::Step step(context, i);
    const Json& call = value[i];
    // These tests must precede the lookups below: operator[] on a const Json requires the key to
    // exist.
    if (!call.is_object() || !call.contains("target") || !call.contains("method") || !call["method"].is_string()) {
      clean = context.Error("expected a call: {\"target\": id, \"method\": name}");
      continue;
    }
    for (const auto& [key, unused] : call.items()) {
      if (key != "target" && key != "method" && key != "argument")
        clean = context.Error("unknown key \"" + key + "\" of a call");
    }
    {
      // The inner scope ends the "target" step before the method and the argument are checked, so
      // their faults are not placed under "target".
      const ReadContext::Step target(context, "target");
      if (!CheckLocalId(call["target"], nullptr, false, context)) {
        clean = false;
        continue;
      }
    }
    // CheckLocalId also lets through null and a template outside the file, and neither has an
    // integer id from which DeclaredType could find the class.
    if (!call["target"].is_number_integer()) {
      clean = context.Error("a call needs a target in the file");
      continue;
    }
    const TypeKey targetType = context.DeclaredType(call["target"].get<long long>());
    const std::string& name = call["method"].get_ref<const std::string&>();
    const MethodInfo* method = MethodRegistry::Find(targetType, name);
    if (!method) {
      const ReadContext::Step step(context, "method");
      clean = context.Error("no method \"" + name + "\" on " + DescribeId(targetType));
      continue;
    }
    // CheckArgument stands on the left so that it runs even when an earlier call has failed.
    clean = CheckArgument(call, *method, context) && clean;
  }
  return clean;
}

// Appends to `out` in file order. The method is looked up again by the target's declared class, as
// in CheckCalls, and the call keeps a pointer to the registry's entry, not a copy.
void ReadCalls(const Json& value, ReadContext& context, std::vector<PersistentCall>& out) {
  for (const Json& call : value) {
    const long long target = call["target"].get<long long>();
    const MethodInfo* method = MethodRegistry::Find(context.DeclaredType(target), call["method"].get<std::string>());
    out.push_back(PersistentCall{Ref<Object>(context.Bound(target)), method, ReadArgument(call, *method, context)});
  }
}

// The result may be shorter than `calls`: a call whose target yields no object is dropped
// silently, and one whose target the file cannot name is dropped after WriteLocalId's warning.
Json WriteCalls(const std::vector<PersistentCall>& calls, std::size_t codeCalls, WriteContext& context) {
  if (codeCalls > 0) context.Warning(std::to_string(codeCalls) + " call(s) added in code are not written");
  Json list = Json::array();
  for (const PersistentCall& call : calls) {
    if (!call.target.Get()) continue;
    Json written = Json::object();
    written["target"] = WriteLocalId(call.target.Id(), context);
    written["method"] = call.method->name;
    if (call.argument.kind != ArgumentKind::None) written["argument"] = WriteArgument(call.argument, context);
    if (!written["target"].is_null()) list.push_back(std::move(written));
  }
  return list;
}

// Both forms, "$ref" and "$type", must name the base itself or a subclass of it; this is what lets
// the reads call Upcast without a test.
bool CheckTyped(const Json& value, TypeKey base, bool shared, ReadContext& context) {
  if (value.is_null()) return true;
  if (!value.is_object()) return context.Error("expected an object with \"$type\", or null");
  if (!shared && (value.contains("$ref") || value.contains("$id"))) {
    return context.Error("a record held alone cannot be shared (\"$id\", \"$ref\")");
  }
  if (const auto ref = value.find("$ref"); ref != value.end()) {
    if (value.size() != 1 || !ref->is_number_integer()) return context.Error("expected {\"$ref\": id} alone");
    const TypeKey type = context.SharedType(ref->get<long long>());
    if (!type) return context.Error("\"$ref\" " + ref->dump() + " names no shared record written before");
    if (type != base && !TypeRegistry::IsSubclassOf(type, base)) {
      return context.Error("\"$ref\" " + ref->dump() + " is " + DescribeId(type) + ", not " + DescribeId(base));
    }
    return true;
  }
  const auto typeName = value.find("$type");
  if (typeName == value.end() || !typeName->is_string()) return context.Error("missing \"$type\": the record's class");
  const SerializedType* type = FieldRegistry::FindByName(typeName->get<std::string>());
  if (!type) return context.Error("unknown type \"" + typeName->get<std::string>() + "\"");
  if (type->key != base && !TypeRegistry::IsSubclassOf(type->key, base)) {
    return context.Error("type \"" + typeName->get<std::string>() + "\" is not " + DescribeId(base));
  }
  if (!type->createRecord) return context.Error("type \"" + typeName->get<std::string>() + "\" cannot be created");
  // The id is declared together with its class, so that a later "$ref" can be tested against its
  // own base. A shared record may lack an "$id"; then nothing can refer to it.
  if (const auto id = value.find("$id"); id != value.end()) {
    if (!id->is_number_integer()) return context.Error("\"$id\" must be an integer");
    if (!context.DeclareShared(id->get<long long>(), type->key))
      return context.Error("\"$id\" " + id->dump() + " is used twice");
  }
  return FieldRegistry::CheckFields(type->key, value, context);
}

// The caller owns the result. The fields are read through the pointer to the exact class, and only
// then does Upcast move it to the base part, whose address may differ.
void* ReadTyped(const Json& value, TypeKey base, ReadContext& context) {
  if (value.is_null()) return nullptr;
  const SerializedType* type = FieldRegistry::FindByName(value["$type"].get<std::string>());
  void* record = type->createRecord();
  FieldRegistry::ReadFields(type->key, record, value, context);
  return FieldRegistry::Upcast(record, type->key, base);
}

std::shared_ptr<void> ReadShared(const Json& value, TypeKey base, ReadContext& context) {
  if (value.is_null()) return nullptr;
  if (const auto ref = value.find("$ref"); ref != value.end()) {
    const ReadContext::SharedRecord& shared = context.Shared(ref->get<long long>());
    // This shares ownership with `owner` but points at the base part, so the record is still
    // destroyed as its own class, at the address createRecord gave, whichever base it is held by.
    return std::shared_ptr<void>(shared.owner, FieldRegistry::Upcast(shared.record, shared.type, base));
  }
  const SerializedType* type = FieldRegistry::FindByName(value["$type"].get<std::string>());
  void* record = type->createRecord();
  std::shared_ptr<void> owner(record, type->destroyRecord);
  FieldRegistry::ReadFields(type->key, record, value, context);
  // The exact address and class are kept beside the owner, because a later "$ref" may need to
  // Upcast to another base than this one.
  if (const auto id = value.find("$id"); id != value.end())
    context.AddShared(id->get<long long>(), {owner, record, type->key});
  return std::shared_ptr<void>(owner, FieldRegistry::Upcast(record, type->key, base));
}

// `mostDerived` must be the address of the whole object: shared records are recognised by address,
// so one held through two different bases still gets a single id.
Json WriteTyped(const void* mostDerived, const std::type_info& info, bool shared, WriteContext& context) {
  const SerializedType* type = FieldRegistry::Find(info);
  const TypeInfo* name = type ? TypeRegistry::Find(type->key) : nullptr;
  if (!name) {
    context.Warning(std::string("a record of class ") + info.name() + " has no declared fields; written as null");
    return nullptr;
  }
  if (shared) {
    if (const long long id = context.SharedId(mostDerived)) return Json{{"$ref", id}};
  }
  Json written = Json::object();
  written["$type"] = name->fullName;
  if (shared) written["$id"] = context.AddSharedId(mostDerived);
  const Json fields = FieldRegistry::WriteFields(type->key, mostDerived, context);
  // The fields go beside "$type" and "$id" in one flat object, the same shape that CheckTyped
  // hands to CheckFields.
  for (const auto& [key, field] : fields.items()) written[key] = field;
  return written;
}

bool CheckRecord(const Json& value, TypeKey key, ReadContext& context) {
  if (!FieldRegistry::Find(key)) return context.Error("the record's class has no declared fields");
  return FieldRegistry::CheckFields(key, value, context);
}

// A class without declared fields gives an empty object here, where WriteTyped would give null.
Json WriteRecord(const void* object, TypeKey key, WriteContext& context) {
  if (!FieldRegistry::Find(key)) {
    context.Warning("the record's class has no declared fields; written empty");
    return Json::object();
  }
  return FieldRegistry::WriteFields(key, object, context);
}

}  // namespace engine::detail
