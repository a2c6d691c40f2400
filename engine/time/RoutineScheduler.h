#pragma once
// Owns the running routines of a world. Entries live in a slot table so that
// resuming allocates nothing; handles are generational like object ids.

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineFramePool.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return running_; }
  RoutineFramePool& Frames() { return frames_; }
  // Room for `routines` running at once, with frames of up to `frameBytes`,
  // taken now (at a level's load) so that starting them allocates nothing.
  void Reserve(std::size_t routines, std::size_t frameBytes);
  // Ends every routine without resuming it (world teardown).
  void Clear();

  // Resumes the routines whose frame waits (next frame, scaled or real seconds) are due.
  void ResumeFrameWaits();
  // Resumes the routines waiting for the physics step that just ran.
  void ResumeFixedWaits();

 private:
  // The wait is copied out of the coroutine frame when the routine suspends,
  // so that the walk for due routines reads only this table.
  struct Entry {
    Routine::Handle handle{};
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::uint64_t afterTick = 0;
    ObjectId owner{};
    std::uint32_t generation = 1;
    bool executing = false;
    bool stopRequested = false;
  };

  bool Due(const Entry& entry, bool fixedPoint) const;
  void Resume(std::uint32_t index);
  void Free(std::uint32_t index);
  void ResumeWaits(bool fixedPoint);
  Component* OwnerOf(const Entry& entry) const;

  World& world_;
  RoutineFramePool frames_;  // before the entries: frames go back to it when the entries are cleared
  std::vector<Entry> entries_{Entry{}};  // slot 0 is never used: the zero handle is none
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
};

}  // namespace engine
