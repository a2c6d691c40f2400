/*
 * Moves every mover along z in fixed steps and finds the zones it overlaps through a grid over x
 * and z. The constructor fills the arrays and builds the grid, which stays unchanged afterwards.
 * Each frame runs the steps its clock grants, then advances the timers once. A step moves first
 * and collects pairs second, so overlaps belong to the new positions, and FinishRunnerStep then
 * gets the pairs with the speeds and counts.
 */
#include "bench/ArrayRunner.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

// A cell as wide as a zone keeps every cell at about one zone.
constexpr float kCellSize = 2.0f * runner::kZoneHalfSize;
constexpr float kInverseCellSize = 1.0f / kCellSize;
// Two boxes overlap on an axis when their centres are closer than the sum of their half sizes.
constexpr float kReach = runner::kMoverHalfSize + runner::kZoneHalfSize;

// Strict, so that boxes touching only faces do not overlap.
bool Overlaps(float a, float b) { return std::abs(a - b) < kReach; }

}  // namespace

ArrayRunner::ArrayRunner(int movers)
    : x_(movers), y_(movers), z_(movers), speed_(movers, runner::kStartSpeed), timer_(movers, 0.0f) {
  for (int i = 0; i < movers; ++i) {
    const runner::Point start = runner::MoverStart(i);
    x_[i] = start.x;
    y_[i] = start.y;
    z_[i] = start.z;
  }
  const int zones = runner::ZoneCount(movers);
  zoneX_.resize(zones);
  zoneY_.resize(zones);
  zoneZ_.resize(zones);
  for (int j = 0; j < zones; ++j) {
    const runner::Point centre = runner::ZoneCentre(j);
    zoneX_[j] = centre.x;
    zoneY_[j] = centre.y;
    zoneZ_[j] = centre.z;
  }
  BuildGrid();
  pairs_.Reserve(static_cast<std::size_t>(movers));
}

// Counting sort of the zones by cell, with the grid's origin at the smallest zone centre on each
// axis.
void ArrayRunner::BuildGrid() {
  if (zoneX_.empty()) return;
  const auto [minX, maxX] = std::minmax_element(zoneX_.begin(), zoneX_.end());
  const auto [minZ, maxZ] = std::minmax_element(zoneZ_.begin(), zoneZ_.end());
  gridX_ = *minX;
  gridZ_ = *minZ;
  columns_ = static_cast<int>((*maxX - gridX_) / kCellSize) + 1;
  rows_ = static_cast<int>((*maxZ - gridZ_) / kCellSize) + 1;
  std::vector<int> cellOf(zoneX_.size());
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  for (std::size_t j = 0; j < zoneX_.size(); ++j) {
    const int column = static_cast<int>((zoneX_[j] - gridX_) / kCellSize);
    const int row = static_cast<int>((zoneZ_[j] - gridZ_) / kCellSize);
    cellOf[j] = row * columns_ + column;
    // Counted one slot late, so that the running sum below turns counts into starts: cells holding
    // 2, 0 and 1 zones give 0, 2, 0, 1 here and 0, 2, 2, 3 after it.
    ++cellStart_[cellOf[j] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellZones_.resize(zoneX_.size());
  // A copy of the starts serves as each cell's write position, leaving cellStart_ intact for the
  // lookups.
  std::vector<int> filled(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t j = 0; j < zoneX_.size(); ++j) cellZones_[filled[cellOf[j]]++] = static_cast<std::uint32_t>(j);
}

void ArrayRunner::Frame() {
  // The clock may grant no step or several in a frame; the timers follow frame time either way.
  for (int steps = clock_.Advance(runner::kFrameDelta); steps > 0; --steps) Step();
  for (float& timer : timer_) timer = runner::AdvanceTimer(timer, runner::kFrameDelta);
}

void ArrayRunner::Step() {
  for (std::size_t i = 0; i < z_.size(); ++i) z_[i] += speed_[i] * runner::kFixedStep;
  pairs_.BeginStep();
  CollectOverlaps();
  FinishRunnerStep(pairs_, speed_, counts_);
}

// The cells whose zones can reach a box centred at `centre` on one axis.
// Clamped before the cast, which then floors like a cheap std::floor.
ArrayRunner::CellRange ArrayRunner::Cells(float centre, float origin, int cellCount) const {
  const float low = (centre - kReach - origin) * kInverseCellSize;
  const float high = (centre + kReach - origin) * kInverseCellSize;
  if (high < 0.0f || low >= static_cast<float>(cellCount)) return {};
  // With 5 cells, low 3.6 and high 5.2 give cells 3 to 4; low -0.3 and high 0.7 give cell 0 alone.
  return {low <= 0.0f ? 0 : static_cast<int>(low), std::min(static_cast<int>(high), cellCount - 1)};
}

void ArrayRunner::CollectOverlaps() {
  if (zoneX_.empty()) return;
  for (std::size_t i = 0; i < z_.size(); ++i) {
    const CellRange rows = Cells(z_[i], gridZ_, rows_);
    if (rows.last < rows.first) continue;
    const CellRange columns = Cells(x_[i], gridX_, columns_);
    if (columns.last < columns.first) continue;
    // The cells of one row are contiguous, and so are their zones.
    for (int row = rows.first; row <= rows.last; ++row) {
      // Start of the cell after the last one; the extra entry in cellStart_ makes this valid for
      // the grid's final cell too.
      const int end = cellStart_[row * columns_ + columns.last + 1];
      for (int k = cellStart_[row * columns_ + columns.first]; k < end; ++k) {
        const std::uint32_t zone = cellZones_[k];
        // The cells only narrow the search and ignore y, so all three axes are still tested
        // exactly.
        if (Overlaps(x_[i], zoneX_[zone]) && Overlaps(y_[i], zoneY_[zone]) && Overlaps(z_[i], zoneZ_[zone])) {
          pairs_.Add(MoverZonePair(static_cast<std::uint32_t>(i), zone));
        }
      }
    }
  }
}

}  // namespace bench
