#pragma once
// Slot reuse shared by the engine's slot tables: a freed index is handed out
// again before the table grows. Index 0 of every table is its none entry and
// is never released.

#include "engine/core/Assert.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// `Table` is any sequence of default-constructible entries (vector, deque).
template <class Table>
std::uint32_t AcquireIndex(Table& entries, std::vector<std::uint32_t>& freeIndices) {
  if (!freeIndices.empty()) {
    const std::uint32_t index = freeIndices.back();
    freeIndices.pop_back();
    ENGINE_ASSERT(index != 0 && index < entries.size(), "free list holds an index outside its table");
    return index;
  }
  entries.emplace_back();
  return static_cast<std::uint32_t>(entries.size() - 1);
}

// Makes `index` free for reuse; the caller has already cleared its entry.
template <class Table>
void ReleaseIndex(const Table& entries, std::vector<std::uint32_t>& freeIndices, std::uint32_t index) {
  ENGINE_ASSERT(index != 0 && index < entries.size(), "released index is outside its table");
  ENGINE_ASSERT(std::find(freeIndices.begin(), freeIndices.end(), index) == freeIndices.end(),
                "index released twice");
  freeIndices.push_back(index);
}

}  // namespace engine
