/*
 * Runs coroutines from a slot table. Start takes over the frame and resumes it at once; a co_await
 * stores its wait in the promise, and Resume copies it into the entry when control returns. The
 * two walks then resume what Due accepts by the world's clocks and counters, so those must advance
 * before a walk. A finished or stopped routine ends through Free, while Clear destroys the frames
 * directly.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/scene/Component.h"
#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/FreeList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing the active exception recovers its type. Once this function returns, the coroutine
    // goes to its final suspend, so Resume finds it done and frees it.
    throw;
  } catch (const std::exception& failure) {
    WorldInternals::LogException(World::Current(), failure.what());
  } catch (...) {
    WorldInternals::LogException(World::Current(), "Unknown failure");
  }
}

void* Routine::promise_type::operator new(std::size_t size) {
  World* world = World::CurrentOrNull();
  return world ? world->Routines().Frames().Allocate(size) : RoutineFramePool::AllocateUnpooled(size);
}

void Routine::promise_type::operator delete(void* frame) { RoutineFramePool::Free(frame); }

void detail::WaitAwaiter::await_suspend(Routine::Handle handle) const {
  const TimeState& time = World::Current().GetTime();
  auto& promise = handle.promise();
  promise.wait = kind;
  // Must be the same counter that Due compares for this kind, or the wait would end too early or
  // too late.
  promise.afterTick = kind == WaitKind::NextFixedStep ? time.fixedStepCount : time.frameCount;
  // An absolute clock value: waiting 0.5 seconds at time 3.0 stores 3.5.
  promise.until = (kind == WaitKind::RealSeconds ? time.unscaledTime : time.time) + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
    // Emptied so that a second Clear, such as the destructor's, does not destroy the frame again.
    entry.handle = {};
  }
  running_ = 0;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // On refusal the routine parameter still owns the frame, which is destroyed without its body
  // having run.
  if (!owner.IsLive() || !owner.Owner().ActiveInHierarchy()) {
    Debug::LogError("Routine couldn't be started because the object '" + owner.Name() + "' is inactive.");
    return {};
  }
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  const std::uint32_t index = AcquireIndex(entries_, free_);
  // Every slot but the none slot can be free at once: room for that is taken
  // as the table grows, so that ending routines never grows the free list.
  if (free_.capacity() < entries_.capacity()) free_.reserve(entries_.capacity());
  Entry& entry = entries_[index];
  entry.handle = handle;
  entry.owner = owner.Id();
  entry.executing = false;
  entry.stopRequested = false;
  ++owner.routineCount_;
  ++running_;
  // Taken before resuming: a body that never waits is freed inside Resume, which raises the
  // generation, so the caller gets a handle that already reads as not running.
  const RoutineHandle result{index, entry.generation};
  Resume(index);
  return result;
}

void RoutineScheduler::Reserve(std::size_t routines, std::size_t frameBytes) {
  const std::size_t free = free_.size();
  // Wanting 10 with 4 running and 2 free slots gives 4 more; the comparison keeps the unsigned
  // subtraction from wrapping when there is already room.
  const std::size_t more = routines > running_ + free ? routines - running_ - free : 0;
  entries_.reserve(entries_.size() + more);
  free_.reserve(entries_.capacity());
  frames_.Reserve(more, frameBytes);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.index != 0 && handle.index < entries_.size() && entries_[handle.index].generation == handle.generation &&
         entries_[handle.index].handle && !entries_[handle.index].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Entry& entry = entries_[handle.index];
  // A coroutine may only be destroyed while suspended, so one that stops itself, directly or
  // through something it calls, is just flagged here and freed by Resume.
  if (entry.executing) {
    entry.stopRequested = true;  // freed once it suspends
  } else {
    Free(handle.index);
  }
}

void RoutineScheduler::StopAll(Component& owner) {
  // Spares a component without routines the walk over the whole table.
  if (owner.routineCount_ == 0) return;
  for (std::uint32_t i = 1; i < entries_.size(); ++i) {
    if (entries_[i].handle && entries_[i].owner == owner.Id()) Stop({i, entries_[i].generation});
  }
}

Component* RoutineScheduler::OwnerOf(const Entry& entry) const {
  return static_cast<Component*>(world_.Resolve(entry.owner));
}

bool RoutineScheduler::Due(const Entry& entry, bool fixedPoint) const {
  const TimeState& time = world_.GetTime();
  switch (entry.wait) {
    case WaitKind::NextFixedStep: return fixedPoint && time.fixedStepCount > entry.afterTick;
    case WaitKind::NextFrame: return !fixedPoint && time.frameCount > entry.afterTick;
    case WaitKind::ScaledSeconds:
      // The frame test makes even a wait of 0 seconds last one frame. The small tolerance absorbs
      // rounding in the summed clock: with 2.0 to reach, 1.9999995 counts as due.
      return !fixedPoint && time.frameCount > entry.afterTick && time.time + 1e-6 >= entry.until;
    case WaitKind::RealSeconds:
      return !fixedPoint && time.frameCount > entry.afterTick && time.unscaledTime + 1e-6 >= entry.until;
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  const Routine::Handle handle = entries_[index].handle;
  entries_[index].executing = true;
  // Clears the previous wait. A body that suspends on something other than a WaitAwaiter leaves
  // None here, which Due does not accept.
  handle.promise().wait = WaitKind::None;
  handle.resume();
  Entry& entry = entries_[index];  // resuming may have grown the table
  entry.executing = false;
  // The final suspend keeps the frame alive after the body ends, so done() can be asked and Free
  // has to destroy it.
  if (handle.done() || entry.stopRequested) {
    Free(index);
    return;
  }
  const Routine::promise_type& promise = handle.promise();
  entry.wait = promise.wait;
  entry.until = promise.until;
  entry.afterTick = promise.afterTick;
}

void RoutineScheduler::Free(std::uint32_t index) {
  Entry& entry = entries_[index];
  ENGINE_ASSERT(entry.handle && !entry.executing, "routine freed twice or while it runs");
  // The owner may already be gone, in which case there is no count to lower.
  if (Component* owner = OwnerOf(entry)) --owner->routineCount_;
  entry.handle.destroy();
  entry.handle = {};
  entry.stopRequested = false;
  // Makes old handles to this slot stale before it can be reused.
  ++entry.generation;
  ReleaseIndex(entries_, free_, index);
  --running_;
}

void RoutineScheduler::ResumeWaits(bool fixedPoint) {
  // The count is fixed at the start, so slots added during the walk are left out. A routine
  // started into a free slot further on is visited, but its wait began at the current count and is
  // not yet due.
  for (std::uint32_t i = 1, count = static_cast<std::uint32_t>(entries_.size()); i < count; ++i) {
    const Entry& entry = entries_[i];
    if (!entry.handle || entry.executing || entry.stopRequested) continue;
    if (!Due(entry, fixedPoint)) continue;
    const Component* owner = OwnerOf(entry);
    // The routine is passed over, not ended: its entry and wait stay as they are.
    if (!owner || !owner->IsLive()) continue;
    Resume(i);
  }
}

void RoutineScheduler::ResumeFrameWaits() { ResumeWaits(false); }
void RoutineScheduler::ResumeFixedWaits() { ResumeWaits(true); }

}  // namespace engine
