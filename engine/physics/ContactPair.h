#pragma once
// One pair of colliders that overlap in a physics step. Pairs are ordered by
// (a, b, kind) only; a solid pair's contact points are entries
// [firstPoint, firstPoint + pointCount) of that step's point list.

#include "engine/core/Object.h"

#include <cstdint>
#include <tuple>

namespace engine {

enum class ContactKind : std::uint8_t { Trigger, Collision };

struct ContactPair {
  ObjectId a;  // colliders, a < b
  ObjectId b;
  ContactKind kind = ContactKind::Trigger;
  std::uint32_t firstPoint = 0;
  std::uint32_t pointCount = 0;

  friend bool operator<(const ContactPair& x, const ContactPair& y) {
    return std::tie(x.a, x.b, x.kind) < std::tie(y.a, y.b, y.kind);
  }
};

}  // namespace engine
