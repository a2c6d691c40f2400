#pragma once
// The bare versions' mover-zone pairs, diffed by the engine's contact tracker
// like the engine's own: a pair is the mover index in the high half and the
// zone index in the low half, so pair order is mover order, then zone order.

#include "bench/RunnerScene.h"
#include "engine/physics/ContactTracker.h"

#include <cstdint>
#include <vector>

namespace bench {

using OverlapPairs = engine::ContactTracker<std::uint64_t>;

inline std::uint64_t MoverZonePair(std::uint32_t mover, std::uint32_t zone) {
  return static_cast<std::uint64_t>(mover) << 32 | zone;
}

// Ends a step of the runner scene for the bare versions: a mover entering a
// zone speeds up for good; enters and exits are counted.
inline void FinishRunnerStep(OverlapPairs& pairs, std::vector<float>& speed, runner::Counts& counts) {
  pairs.EndStep();
  for (const std::uint64_t pair : pairs.Enters()) speed[pair >> 32] *= runner::kZoneSpeedUp;
  counts.enters += static_cast<std::int64_t>(pairs.Enters().size());
  counts.exits += static_cast<std::int64_t>(pairs.Exits().size());
}

}  // namespace bench
