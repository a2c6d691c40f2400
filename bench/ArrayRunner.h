#pragma once
// The runner scene on plain arrays, with no engine and no Bullet: the lower
// bound of what the work costs. Zones never move, so they sit in a uniform
// grid built once, and a mover tests only the zones of the cells it reaches.

#include "bench/OverlapPairs.h"
#include "bench/RunnerScene.h"

#include <cstdint>
#include <vector>

namespace bench {

class ArrayRunner {
 public:
  explicit ArrayRunner(int movers);
  void Frame();
  runner::Counts Counts() const { return counts_; }

 private:
  struct CellRange {
    int first = 0, last = -1;  // inclusive; empty when last < first
  };

  void BuildGrid();
  void Step();
  void CollectOverlaps();
  CellRange Cells(float centre, float origin, int cellCount) const;

  // Movers, one entry per mover.
  std::vector<float> x_, y_, z_;
  std::vector<float> speed_;
  std::vector<float> timer_;
  // Zones, one entry per zone.
  std::vector<float> zoneX_, zoneY_, zoneZ_;
  // Grid over the zone centres: the zones of cell c are
  // cellZones_[cellStart_[c] .. cellStart_[c + 1]), in index order.
  float gridX_ = 0.0f, gridZ_ = 0.0f;
  int columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_;
  std::vector<std::uint32_t> cellZones_;

  OverlapPairs pairs_;
  runner::StepClock clock_;
  runner::Counts counts_;
};

}  // namespace bench
