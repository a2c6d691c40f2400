/*
 * Breaks every value down to single bytes by shifting, lowest first, so the host's byte order has
 * no effect. The order of the calls is part of the result.
 */
#include "engine/core/StateHasher.h"

#include <bit>

namespace engine {

void StateHasher::AddU32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) AddByte(static_cast<std::uint8_t>(value >> shift));
}

void StateHasher::AddU64(std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) AddByte(static_cast<std::uint8_t>(value >> shift));
}

void StateHasher::AddFloat(float value) { AddU32(std::bit_cast<std::uint32_t>(value)); }

void StateHasher::AddString(std::string_view text) {
  // Without the length, "ab" then "c" would add the same bytes as "a" then "bc".
  AddU64(text.size());
  for (const char c : text) AddByte(static_cast<std::uint8_t>(c));
}

void StateHasher::AddVector3(const Vector3& value) {
  AddFloat(value.x);
  AddFloat(value.y);
  AddFloat(value.z);
}

void StateHasher::AddQuaternion(const Quaternion& value) {
  AddFloat(value.w);
  AddFloat(value.x);
  AddFloat(value.y);
  AddFloat(value.z);
}

}  // namespace engine
