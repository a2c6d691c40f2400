#pragma once
// Slot reuse shared by the engine's slot tables: a freed index is handed out
// again before the table grows.

#include <cstdint>
#include <vector>

namespace engine {

// `Table` is any sequence of default-constructible entries (vector, deque).
template <class Table>
std::uint32_t AcquireIndex(Table& entries, std::vector<std::uint32_t>& freeIndices) {
  if (!freeIndices.empty()) {
    const std::uint32_t index = freeIndices.back();
    freeIndices.pop_back();
    return index;
  }
  entries.emplace_back();
  return static_cast<std::uint32_t>(entries.size() - 1);
}

}  // namespace engine
