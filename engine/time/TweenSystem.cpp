/*
 * Runs tweens in slots listed by an active list. Begin fills a slot, Tick advances the running
 * ones in start order, and End marks one as over without freeing it. Compact later clears ended
 * slots and returns them for reuse; it waits until the tick is finished, so callbacks can stop or
 * start tweens while the list is walked and their own function objects stay alive.
 */
#include "engine/time/TweenSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/FreeList.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldInternals.h"

#include <cmath>
#include <utility>

namespace engine {

TweenHandle TweenSystem::StartPosition(std::string_view key, Transform& target, PositionTweenDef def) {
  const TweenHandle handle = Begin(key, target, def.duration, Kind::Position);
  // Stored after Begin, which does not tick, so the entry is complete before it is first advanced.
  if (handle) entries_[handle.index].position = std::move(def);
  return handle;
}

TweenHandle TweenSystem::StartRotation(std::string_view key, Transform& target, RotationTweenDef def) {
  const TweenHandle handle = Begin(key, target, def.duration, Kind::Rotation);
  if (handle) entries_[handle.index].rotation = std::move(def);
  return handle;
}

TweenHandle TweenSystem::Begin(std::string_view key, Transform& target, float duration, Kind kind) {
  // The negated comparison also refuses NaN.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    Debug::LogError("A tween needs a finite duration of at least 0 seconds.");
    return {};
  }
  // Ends the previous holder first, while the key still maps to its handle; insert_or_assign below
  // then records the new one.
  if (!key.empty()) Stop(key);
  const std::uint32_t index = AcquireIndex(entries_, free_);
  Entry& entry = entries_[index];
  entry.target = target;
  entry.kind = kind;
  entry.duration = duration;
  entry.elapsed = 0.0f;
  // Tick needs a later frame than this: a tween started in frame 10 first advances in the tick of
  // frame 11.
  entry.startFrame = world_.GetTime().frameCount;
  entry.running = true;
  const TweenHandle handle{index, entry.generation};
  if (!key.empty()) {
    entry.key = keys_.insert_or_assign(std::string(key), handle).first;
    entry.hasKey = true;
  }
  active_.push_back(index);
  ++running_;
  return handle;
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  return handle.index != 0 && handle.index < entries_.size() && entries_[handle.index].generation == handle.generation &&
         entries_[handle.index].running;
}

void TweenSystem::Stop(TweenHandle handle) {
  if (!IsRunning(handle)) return;
  End(handle.index);
  if (!ticking_) Compact();
}

void TweenSystem::Stop(std::string_view key) {
  const auto found = keys_.find(key);
  if (found != keys_.end()) Stop(found->second);
}

void TweenSystem::Clear() {
  for (const std::uint32_t index : active_) {
    // During a tick, ended tweens are still listed, and ending one again would fail the assertion
    // in End.
    if (entries_[index].running) End(index);
  }
  if (!ticking_) Compact();
}

void TweenSystem::End(std::uint32_t index) {
  Entry& entry = entries_[index];
  ENGINE_ASSERT(entry.running, "tween ended twice");
  entry.running = false;
  // Handles go stale now, although the slot stays taken until compaction.
  ++entry.generation;
  // Map iterators survive changes to other keys, so the stored one erases without a lookup.
  if (entry.hasKey) keys_.erase(entry.key);
  entry.hasKey = false;
  --running_;
  ended_ = true;
}

void TweenSystem::Tick(float deltaTime, std::uint64_t frame) {
  ticking_ = true;
  // Tweens started by a callback of this tick begin with the next one.
  for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
    const std::uint32_t index = active_[i];
    // An earlier callback in this same tick may have ended this tween.
    if (entries_[index].running && entries_[index].startFrame < frame) Advance(index, deltaTime);
  }
  ticking_ = false;
  if (ended_) Compact();
}

void TweenSystem::Advance(std::uint32_t index, float deltaTime) {
  Entry& entry = entries_[index];
  Transform* target = entry.target.Get();
  if (!target || !target->IsLive()) {
    End(index);
    return;
  }
  entry.elapsed += deltaTime;
  // With duration 2, an elapsed 0.5 gives 0.25 and 2.1 is clamped to 1. A zero duration skips the
  // division and finishes at once.
  const float fraction = entry.duration > 0.0f ? Clamp01(entry.elapsed / entry.duration) : 1.0f;
  // Kept to compare after the progress call, since End raises it.
  const std::uint32_t generation = entry.generation;
  if (entry.kind == Kind::Position) {
    const Vector3 value = Vec3::Lerp(entry.position.from, entry.position.to, fraction);
    target->SetPosition(value);
    if (entry.position.onProgress) WorldInternals::Guard(world_, [&] { entry.position.onProgress(value); });
  } else {
    const Quaternion value = Quat::Slerp(entry.rotation.from, entry.rotation.to, fraction);
    target->SetRotation(value);
    if (entry.rotation.onProgress) WorldInternals::Guard(world_, [&] { entry.rotation.onProgress(value); });
  }
  // A progress call may have stopped or replaced this tween.
  if (fraction < 1.0f || entry.generation != generation) return;
  // Ended before the completion call, so the callback sees this tween as not running and can start
  // another under the same key. The slot cannot be reused before the tick ends, which keeps
  // onComplete valid while it runs.
  End(index);
  auto& onComplete = entry.kind == Kind::Position ? entry.position.onComplete : entry.rotation.onComplete;
  if (onComplete) WorldInternals::Guard(world_, [&] { onComplete(); });
}

// Not while ticking: the tick walks the active list.
void TweenSystem::Compact() {
  ENGINE_ASSERT(!ticking_, "tweens compacted during their tick");
  std::size_t write = 0;
  for (const std::uint32_t index : active_) {
    Entry& entry = entries_[index];
    if (entry.running) {
      // Running slots move forward in order: 4, 7, 9 with 7 ended becomes 4, 9.
      active_[write++] = index;
      continue;
    }
    entry.target.Reset();
    // Destroys the callbacks and what they captured now, not when the slot is next used.
    entry.position = {};
    entry.rotation = {};
    ReleaseIndex(entries_, free_, index);
  }
  active_.resize(write);
  ended_ = false;
}

}  // namespace engine
