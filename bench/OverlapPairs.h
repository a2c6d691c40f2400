#pragma once
// This step's overlapping mover-zone pairs, diffed with the last step's into
// enters and exits. Capacity is kept between steps, so that a step allocates
// only when more pairs overlap at once than ever before.

#include "bench/RunnerScene.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace bench {

class OverlapPairs {
 public:
  void Reserve(std::size_t pairs) {
    current_.reserve(pairs);
    previous_.reserve(pairs);
  }

  void Add(std::uint32_t mover, std::uint32_t zone) {
    current_.push_back(static_cast<std::uint64_t>(mover) << 32 | zone);
  }

  // Calls enter(mover, zone) for pairs new since the last step and
  // exit(mover, zone) for pairs gone, both in pair order.
  template <class Enter, class Exit>
  void Finish(Enter&& enter, Exit&& exit) {
    if (!std::is_sorted(current_.begin(), current_.end())) std::sort(current_.begin(), current_.end());
    auto now = current_.begin();
    auto before = previous_.begin();
    while (now != current_.end() || before != previous_.end()) {
      if (before == previous_.end() || (now != current_.end() && *now < *before)) {
        enter(Mover(*now), Zone(*now));
        ++now;
      } else if (now == current_.end() || *before < *now) {
        exit(Mover(*before), Zone(*before));
        ++before;
      } else {
        ++now;
        ++before;
      }
    }
    std::swap(current_, previous_);
    current_.clear();
  }

 private:
  static std::uint32_t Mover(std::uint64_t pair) { return static_cast<std::uint32_t>(pair >> 32); }
  static std::uint32_t Zone(std::uint64_t pair) { return static_cast<std::uint32_t>(pair); }

  std::vector<std::uint64_t> current_;
  std::vector<std::uint64_t> previous_;
};

// The runner scene's rule for the bare versions: a mover entering a zone
// speeds up for good; enters and exits are counted.
inline void FinishRunnerStep(OverlapPairs& pairs, std::vector<float>& speed, runner::Counts& counts) {
  pairs.Finish(
      [&](std::uint32_t mover, std::uint32_t) {
        speed[mover] *= runner::kZoneSpeedUp;
        ++counts.enters;
      },
      [&](std::uint32_t, std::uint32_t) { ++counts.exits; });
}

}  // namespace bench
