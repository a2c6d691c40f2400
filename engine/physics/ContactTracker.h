#pragma once
// Tells which pairs began, went on and ended between two steps. Each step's
// pairs are sorted and diffed with the previous step's in one merge walk.
// `Pair` is any value ordered by operator< on what identifies the pair; what
// else it carries (contact points, say) is kept from the step that has it.
// Buffers keep their capacity, so a step allocates only when more pairs
// overlap at once than ever before.

#include "engine/core/Assert.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class Pair>
class ContactTracker {
 public:
  void Reserve(std::size_t pairs) {
    for (auto* buffer : {&current_, &previous_, &enters_, &stays_, &exits_}) buffer->reserve(pairs);
  }
  std::size_t Capacity() const { return current_.capacity(); }

  // Starts a step: the pairs added so far become the previous step's.
  void BeginStep() {
    std::swap(current_, previous_);
    current_.clear();
  }
  // Each pair at most once per step, in any order.
  void Add(const Pair& pair) { current_.push_back(pair); }
  // Within a step: drops the previous step's pairs that `forget` names, so that
  // they end without an exit and, found again in this step, begin with an enter.
  template <class Pred>
  void ForgetPrevious(Pred forget) {
    std::erase_if(previous_, forget);
  }
  // Sorts the step's pairs and diffs them with the previous step's.
  void EndStep() {
    if (!std::is_sorted(current_.begin(), current_.end())) std::sort(current_.begin(), current_.end());
    Diff();
  }

  // The last step's changes, in pair order: pairs new in it (as added in it),
  // pairs that go on (as added in it) and pairs gone (as added before).
  const std::vector<Pair>& Enters() const { return enters_; }
  const std::vector<Pair>& Stays() const { return stays_; }
  const std::vector<Pair>& Exits() const { return exits_; }

 private:
  static bool Ascending(const std::vector<Pair>& pairs) {
    return std::adjacent_find(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return !(x < y); }) ==
           pairs.end();
  }

  void Diff() {
    ENGINE_ASSERT(Ascending(current_), "contact pairs are not sorted and unique");
    enters_.clear();
    stays_.clear();
    exits_.clear();
    auto before = previous_.begin();
    auto now = current_.begin();
    while (before != previous_.end() && now != current_.end()) {
      if (*before < *now) {
        exits_.push_back(*before++);
      } else if (*now < *before) {
        enters_.push_back(*now++);
      } else {
        stays_.push_back(*now++);
        ++before;
      }
    }
    exits_.insert(exits_.end(), before, previous_.end());
    enters_.insert(enters_.end(), now, current_.end());
  }

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Pair> enters_;
  std::vector<Pair> stays_;
  std::vector<Pair> exits_;
};

}  // namespace engine
