/*
 * Ties each key to its text by position, the array index being the numeric value of the KeyCode.
 * The EnumNames specialization builds its pairs from the same array, so a name is written only
 * once.
 */
#pragma once
// The names of the keys, as recordings and level files write them.

#include "engine/input/KeyCode.h"
#include "engine/serialization/EnumNames.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace engine {

// In KeyCode order, None first.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "None",      "Backspace",  "Tab",         "Return",       "Escape",   "Space",    "Delete",   "UpArrow",
    "DownArrow", "RightArrow", "LeftArrow",   "Alpha0",       "Alpha1",   "Alpha2",   "Alpha3",   "Alpha4",
    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",       "Alpha9",   "A",        "B",        "C",
    "D",         "E",          "F",           "G",            "H",        "I",        "J",        "K",
    "L",         "M",          "N",           "O",            "P",        "Q",        "R",        "S",
    "T",         "U",          "V",           "W",            "X",        "Y",        "Z",        "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt"};
// A missing name would leave an empty last entry and fail here. Two swapped names in the middle
// would still pass, so insert a new key at the same place in both lists.
static_assert(kKeyNames.back() == "RightAlt", "one name per key, in KeyCode order");

}  // namespace engine

template <>
struct engine::EnumNames<engine::KeyCode> {
  // Built at compile time, with None included as entry 0; index 5, for example, gives the pair of
  // KeyCode::Space and "Space".
  static constexpr auto members = [] {
    std::array<std::pair<engine::KeyCode, std::string_view>, engine::kKeyCount> list{};
    for (std::size_t i = 0; i < engine::kKeyCount; ++i) list[i] = {static_cast<engine::KeyCode>(i), engine::kKeyNames[i]};
    return list;
  }();
};
