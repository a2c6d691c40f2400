#pragma once
// One recording replayed through the headless demo on a fresh world, with the
// invariants that hold for any input checked after every frame: no error in
// the log (misuse is a warning; an error is a fault or a failed callback),
// object and touch counts in range, every reference to a destroyed object reading as none
// (never as a later object), a state hash after every frame with a level
// event, and the replay running to its end. A sanitizer finding ends the
// process, which the caller sees.

#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class InputRecording;
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace fuzz {

class ReplayCheck {
 public:
  // Replays `recording`; the first broken invariant, or none.
  static std::optional<std::string> Run(const engine::InputRecording& recording);

  ReplayCheck(const ReplayCheck&) = delete;
  ReplayCheck& operator=(const ReplayCheck&) = delete;

 private:
  struct Seen {
    engine::Ref<engine::SceneObject> ref;
    std::uint64_t instanceId = 0;
  };

  explicit ReplayCheck(const engine::World& world);

  void OnStatus();
  void OnHash(const std::string& line);
  void AfterFrame();
  void CheckLog();
  void CheckCounts();
  void CheckReferences();
  void CheckHash();
  void Fail(const std::string& what);

  const engine::World& world_;
  std::vector<engine::Transform*> active_;  // this frame's active objects, a reused buffer
  std::size_t logRead_ = 0;  // log entries read, of all ever written
  std::vector<Seen> seen_;  // every object seen, in the order first seen
  std::unordered_set<std::uint64_t> seenIds_;
  std::uint64_t eventFrame_ = 0;
  std::uint64_t hashFrame_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace fuzz
