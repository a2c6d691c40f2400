#pragma once
// Keyboard keys the engine reports. Count is the number of keys, not a key.

#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
  None,
  Backspace, Tab, Return, Escape, Space, Delete,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

}  // namespace engine
