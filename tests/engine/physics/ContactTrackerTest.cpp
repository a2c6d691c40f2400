/*
 * Checks that the tracker splits each step's pairs into entered, staying and gone by comparing
 * them with the step before. A small value type serves as the pair, and one helper plays a whole
 * step of begin, add and end, after which the three lists are read. A death test covers a pair
 * added twice.
 */
#include "engine/physics/ContactTracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Identified by `id` only; `step` tells which step's copy a list holds.
struct Tagged {
  int id = 0;
  int step = 0;
  // Ordering ignores `step`, so copies of one id from two steps count as the same pair; equality
  // compares both, so an expectation also pins whose data was kept.
  friend bool operator<(const Tagged& x, const Tagged& y) { return x.id < y.id; }
  friend bool operator==(const Tagged& x, const Tagged& y) { return x.id == y.id && x.step == y.step; }
};

void RunStep(ContactTracker<Tagged>& tracker, int step, std::initializer_list<int> ids) {
  tracker.BeginStep();
  for (int id : ids) tracker.Add({id, step});
  tracker.EndStep();
}

TEST(ContactTrackerTest, DiffsEachStepWithTheOneBefore) {
  ContactTracker<Tagged> tracker;
  RunStep(tracker, 1, {5, 2});
  EXPECT_THAT(tracker.Enters(), ElementsAre(Tagged{2, 1}, Tagged{5, 1})) << "in pair order, whatever the order added";
  EXPECT_THAT(tracker.Stays(), IsEmpty());
  EXPECT_THAT(tracker.Exits(), IsEmpty());

  // Against {2, 5} from step 1, ids 1 and 7 are new, 5 goes on and 2 is gone.
  RunStep(tracker, 2, {7, 5, 1});
  EXPECT_THAT(tracker.Enters(), ElementsAre(Tagged{1, 2}, Tagged{7, 2}));
  EXPECT_THAT(tracker.Stays(), ElementsAre(Tagged{5, 2})) << "a pair that goes on carries this step's data";
  EXPECT_THAT(tracker.Exits(), ElementsAre(Tagged{2, 1})) << "a pair gone carries the data of its last step";

  RunStep(tracker, 3, {});
  EXPECT_THAT(tracker.Enters(), IsEmpty());
  EXPECT_THAT(tracker.Stays(), IsEmpty());
  EXPECT_THAT(tracker.Exits(), ElementsAre(Tagged{1, 2}, Tagged{5, 2}, Tagged{7, 2}));
}

TEST(ContactTrackerDeathTest, PairAddedTwiceInAStepAborts) {
#ifndef ENGINE_ASSERTIONS
  GTEST_SKIP() << "engine assertions are off in this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ContactTracker<Tagged> tracker;
  EXPECT_DEATH(RunStep(tracker, 1, {3, 1, 3}), "contact pairs are not sorted and unique");
}

}  // namespace
