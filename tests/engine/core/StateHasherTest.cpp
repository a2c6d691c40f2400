/*
 * Fixes the exact output of the state hash, first against known results for plain bytes, then by
 * comparing each typed value with the bytes it should feed in. A change of width, byte order or
 * field order therefore fails here.
 */
#include "engine/core/StateHasher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using engine::StateHasher;

// Each call starts a fresh hasher, so two results differ only through what was added.
std::uint64_t HashOf(const std::function<void(StateHasher&)>& add) {
  StateHasher hasher;
  add(hasher);
  return hasher.Value();
}

std::uint64_t HashOfBytes(std::string_view bytes) {
  return HashOf([bytes](StateHasher& h) {
    for (const char c : bytes) h.AddByte(static_cast<std::uint8_t>(c));
  });
}

// The published FNV-1a 64 test vectors.
TEST(StateHasher, IsFnv1a64) {
  EXPECT_EQ(HashOfBytes(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(HashOfBytes("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(HashOfBytes("foobar"), 0x85944171f73967e8ull);
}

// Each value goes in as these bytes, whatever the machine's byte order.
TEST(StateHasher, ValuesEnterAsExplicitBytes) {
  using namespace std::string_view_literals;
  // The lowest byte goes first: 0x61 is "a" and 0x64 is "d".
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddU32(0x64636261u); }), HashOfBytes("abcd"));
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddU64(0x6867666564636261ull); }), HashOfBytes("abcdefgh"));
  // 1.0f has the bits 0x3f800000. The sv suffix keeps the zero bytes, at which a plain C string
  // would end.
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddFloat(1.0f); }), HashOfBytes("\x00\x00\x80\x3f"sv));
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddBool(true); }), HashOfBytes("\x01"sv));
  // The length comes first, as eight bytes, then the characters without a terminator.
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddString("ab"); }), HashOfBytes("\x02\0\0\0\0\0\0\0ab"sv));
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddQuaternion({1.0f, 0.0f, 0.0f, 0.0f}); }),
            HashOfBytes("\x00\x00\x80\x3f\0\0\0\0\0\0\0\0\0\0\0\0"sv))
      << "w first";
}

TEST(StateHasher, TellsApartWhatEqualsWouldNot) {
  // The two zeros compare equal but differ in the sign bit, and the hash works on the bits.
  EXPECT_NE(HashOf([](StateHasher& h) { h.AddFloat(0.0f); }), HashOf([](StateHasher& h) { h.AddFloat(-0.0f); }));
  // Lengths keep string boundaries apart.
  EXPECT_NE(HashOf([](StateHasher& h) {
              h.AddString("ab");
              h.AddString("c");
            }),
            HashOf([](StateHasher& h) {
              h.AddString("a");
              h.AddString("bc");
            }));
}

}  // namespace
