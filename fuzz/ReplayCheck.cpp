/*
 * Replays a recording in a new world and keeps the first invariant that breaks. The demo's status
 * lines and the hash log's lines arrive through OnStatus and OnHash, which note the frame they
 * came in; AfterFrame then compares those frames and examines the log, the counts and the
 * references. Run makes the closing checks once the game loop has returned.
 */
#include "fuzz/ReplayCheck.h"

#include "demo/harness/HeadlessDemo.h"
#include "demo/harness/StateHashLog.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "fuzz/RecordingGenerator.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace fuzz {

std::optional<std::string> ReplayCheck::Run(const engine::InputRecording& recording) {
  // The log is shared by the whole process, so an error left by an earlier run would otherwise
  // fail this one.
  engine::Debug::Clear();
  engine::World world;
  ReplayCheck check(world);
  demo::StateHashLog hashes(world, [&check](const std::string& line) { check.OnHash(line); });
  demo::HeadlessDemo game(world, hashes.Watch([&check](const std::string&) { check.OnStatus(); }));
  game.Replay(recording);
  game.Run([&] {
    // The hash log goes first, so that a hash it writes for this frame is noted before CheckHash
    // looks for it.
    hashes.AfterFrame();
    check.AfterFrame();
  });
  hashes.Finish();
  if (check.hashFrame_ != world.GetTime().frameCount) check.Fail("no closing state hash");
  if (!game.Done()) check.Fail("the replay reached the frame cap");
  return check.failure_;
}

ReplayCheck::ReplayCheck(const engine::World& world) : world_(world) {}

void ReplayCheck::OnStatus() { eventFrame_ = world_.GetTime().frameCount; }

void ReplayCheck::OnHash(const std::string& line) {
  std::uint64_t frame = 0;
  std::uint64_t hash = 0;
  // Both numbers must be read: "hash 120 1f" gives frame 120 and hash 31, as the hash is
  // hexadecimal. Only the frame is used afterwards.
  if (std::sscanf(line.c_str(), "hash %" SCNu64 " %" SCNx64, &frame, &hash) != 2) {
    Fail("a malformed hash line: " + line);
    return;
  }
  if (frame != world_.GetTime().frameCount) Fail("a hash line of another frame: " + line);
  hashFrame_ = frame;
}

void ReplayCheck::AfterFrame() {
  active_.clear();
  world_.FindObjectsOfType(active_);
  CheckLog();
  CheckCounts();
  CheckReferences();
  CheckHash();
}

void ReplayCheck::CheckLog() {
  // The log keeps its recent entries only: count every entry ever written.
  const std::deque<engine::LogEntry>& entries = engine::Debug::Entries();
  const std::size_t dropped = engine::Debug::DroppedCount();
  const std::size_t written = dropped + entries.size();
  // Positions count from the first entry ever written, so dropped is subtracted to index the kept
  // ones: with 50 dropped and 60 read, reading resumes at entries[10]. The max keeps that index
  // from going below zero.
  for (std::size_t i = std::max(logRead_, dropped); i < written; ++i) {
    const engine::LogEntry& entry = entries[i - dropped];
    if (entry.level == engine::LogLevel::Error) Fail("an error was logged: " + entry.text);
  }
  logRead_ = written;
}

void ReplayCheck::CheckCounts() {
  const auto objects = static_cast<std::int64_t>(world_.ObjectCount());
  // Every scene object counts itself and its transform.
  const auto active = static_cast<std::int64_t>(active_.size());
  if (objects < 2 * active) {
    Fail("the object count " + std::to_string(objects) + " is below twice the " + std::to_string(active) +
         " active objects");
  }
  const int touches = engine::Input::TouchCount();
  if (touches < 0 || touches > RecordingGenerator::kFingers) Fail("the touch count is " + std::to_string(touches));
}

void ReplayCheck::CheckReferences() {
  // Old references are tested before new objects are added. Entries are not removed when their
  // object is destroyed, since those are the ones that could wrongly read as a later object.
  for (const Seen& seen : seen_) {
    const engine::SceneObject* object = seen.ref.Get();
    if (object && object->InstanceId() != seen.instanceId) {
      Fail("a reference to a destroyed object reads as " + object->Name());
    }
  }
  for (const engine::Transform* transform : active_) {
    engine::SceneObject& object = transform->Owner();
    // The insert succeeds only for an id not met before, so an object gets one reference however
    // many frames it lives.
    if (seenIds_.insert(object.InstanceId()).second) seen_.push_back({object, object.InstanceId()});
  }
}

void ReplayCheck::CheckHash() {
  const std::uint64_t frame = world_.GetTime().frameCount;
  if (eventFrame_ == frame && hashFrame_ != frame) Fail("no state hash after a frame with a level event");
}

void ReplayCheck::Fail(const std::string& what) {
  if (failure_) return;
  failure_ = "frame " + std::to_string(world_.GetTime().frameCount) + ": " + what;
}

}  // namespace fuzz
