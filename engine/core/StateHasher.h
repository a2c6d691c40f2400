#pragma once
// Folds a run's state into one 64-bit value that two runs agree on exactly
// when they agree on every value added: FNV-1a 64 over explicit bytes
// (integers little-endian, floats by their bit patterns, strings by length
// then bytes), so the value is the same for every compiler and build type.

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class StateHasher {
 public:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;

  void AddByte(std::uint8_t byte) { value_ = (value_ ^ byte) * kPrime; }
  void AddBool(bool value) { AddByte(value ? 1 : 0); }
  void AddU32(std::uint32_t value);
  void AddU64(std::uint64_t value);
  // The bit pattern: 0.0 and -0.0 differ, and so do two NaNs of different payloads.
  void AddFloat(float value);
  void AddString(std::string_view text);
  void AddVector3(const Vector3& value);
  void AddQuaternion(const Quaternion& value);

  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = kOffsetBasis;
};

}  // namespace engine
