/*
 * Keeps one process-wide table of callable methods and finds them by a linear scan over owner and
 * name, climbing the base classes that TypeRegistry reports.
 */
#include "engine/core/MethodRegistry.h"

#include <memory>

namespace engine {

namespace {
// Entries are heap-allocated so that pointers handed out stay valid while more register.
std::vector<std::unique_ptr<MethodInfo>>& Table() {
  // Created on first use, so registrations from static initialisers work in whatever order source
  // files initialise.
  static std::vector<std::unique_ptr<MethodInfo>> table;
  return table;
}

const MethodInfo* FindOwn(TypeKey type, std::string_view name) {
  for (const auto& entry : Table()) {
    if (entry->owner == type && entry->name == name) return entry.get();
  }
  return nullptr;
}
}  // namespace

const MethodInfo& MethodRegistry::Register(MethodInfo info) {
  // A repeated owner and name keeps the first entry and drops the new one.
  if (const MethodInfo* existing = FindOwn(info.owner, info.name)) return *existing;
  Table().push_back(std::make_unique<MethodInfo>(std::move(info)));
  return *Table().back();
}

const MethodInfo* MethodRegistry::Find(TypeKey type, std::string_view name) {
  for (TypeKey key = type; key;) {
    // Checking the nearest class first lets a subclass entry hide its base's.
    if (const MethodInfo* found = FindOwn(key, name)) return found;
    const TypeInfo* info = TypeRegistry::Find(key);
    key = info ? info->base : nullptr;
  }
  return nullptr;
}

std::vector<const MethodInfo*> MethodRegistry::MethodsOf(TypeKey type) {
  std::vector<const MethodInfo*> result;
  for (const auto& entry : Table()) {
    if (entry->owner == type) result.push_back(entry.get());
  }
  return result;
}

}  // namespace engine
