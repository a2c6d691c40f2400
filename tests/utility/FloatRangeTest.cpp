/*
 * Checks a closed float range through both its object form and its static form, which must agree
 * on each row of one table. Rows cover the ends, values just outside, reversed and single-point
 * bounds, infinities and NaN.
 */
#include "utility/FloatRange.h"

#include <gtest/gtest.h>

#include <limits>

using GameFramework::Utility::FloatRange;

namespace {

// Ordered comparisons with NaN are false, so a NaN as value or as either bound must make the
// result false.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RangeCase {
  float lower;
  float upper;
  float value;
  bool inRange;
};

class FloatRangeTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FloatRangeTable, BothEndsIncludedAndNaNNeverInRange) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(FloatRange(c.lower, c.upper).InRange(c.value), c.inRange);
  // The static form takes the value first, then the bounds; swapped arguments would still compile,
  // since all three are floats.
  EXPECT_EQ(FloatRange::InRange(c.value, c.lower, c.upper), c.inRange);
}

// Reversed bounds are not swapped: for 2 to 1, even 1.0 fails, as it is below the lower bound 2.
INSTANTIATE_TEST_SUITE_P(Bounds, FloatRangeTable,
                         ::testing::Values(RangeCase{1.0f, 2.0f, 1.0f, true}, RangeCase{1.0f, 2.0f, 2.0f, true},
                                           RangeCase{1.0f, 2.0f, 1.5f, true}, RangeCase{1.0f, 2.0f, 0.999f, false},
                                           RangeCase{1.0f, 2.0f, 2.001f, false},
                                           RangeCase{2.0f, 1.0f, 1.5f, false},  // reversed bounds: empty
                                           RangeCase{2.0f, 1.0f, 1.0f, false}, RangeCase{2.0f, 1.0f, 2.0f, false},
                                           RangeCase{1.0f, 1.0f, 1.0f, true}, RangeCase{1.0f, 1.0f, 1.0001f, false},
                                           RangeCase{1.0f, 2.0f, kNaN, false}, RangeCase{kNaN, 2.0f, 1.5f, false},
                                           RangeCase{1.0f, kNaN, 1.5f, false}, RangeCase{kNaN, kNaN, kNaN, false},
                                           RangeCase{-std::numeric_limits<float>::infinity(),
                                                     std::numeric_limits<float>::infinity(), 1e30f, true}));

}  // namespace
