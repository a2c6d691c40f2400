/*
 * Keeps one table of type entries, filled by Register and sorted by full name. Lookups scan it
 * from the front, and the subclass test climbs from entry to entry through the base keys.
 * SubclassesOf runs that test on each entry, so its result takes over the table's order.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// Entries are heap-allocated so that references handed out stay valid while more register.
std::vector<std::unique_ptr<TypeInfo>>& Table() {
  // Built on first use, so registrations made during static initialisation work whichever source
  // file runs first.
  static std::vector<std::unique_ptr<TypeInfo>> table;
  return table;
}

std::string ShortNameOf(std::string_view fullName) {
  const auto dot = fullName.rfind('.');
  return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}
}  // namespace

const TypeInfo& TypeRegistry::Register(TypeKey key, std::string_view fullName, TypeKey base, bool isAbstract) {
  // A key registered again keeps its first entry, and the new name and base are ignored.
  if (const TypeInfo* existing = Find(key)) return *existing;
  auto info = std::make_unique<TypeInfo>(TypeInfo{key, std::string(fullName), ShortNameOf(fullName), base, isAbstract});
  auto& table = Table();
  const auto position = std::lower_bound(table.begin(), table.end(), info->fullName,
                                         [](const auto& entry, const std::string& name) { return entry->fullName < name; });
  return **table.insert(position, std::move(info));
}

const TypeInfo* TypeRegistry::Find(TypeKey key) {
  for (const auto& entry : Table()) {
    if (entry->key == key) return entry.get();
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view fullName) {
  for (const auto& entry : Table()) {
    if (entry->fullName == fullName) return entry.get();
  }
  return nullptr;
}

bool TypeRegistry::IsSubclassOf(TypeKey type, TypeKey base) {
  const TypeInfo* info = Find(type);
  while (info && info->base) {
    // The base is compared before it is looked up, so it need not be registered itself. An
    // unregistered class in between ends the climb with false.
    if (info->base == base) return true;
    info = Find(info->base);
  }
  return false;
}

std::vector<const TypeInfo*> TypeRegistry::SubclassesOf(TypeKey base) {
  std::vector<const TypeInfo*> result;
  for (const auto& entry : Table()) {
    if (IsSubclassOf(entry->key, base)) result.push_back(entry.get());
  }
  return result;
}

}  // namespace engine
