#pragma once
// Keyed position and rotation tweens of a world, ticked on game time right
// after the frame updates. A tween writes its value into its target transform
// (held by Ref: a destroyed target ends the tween silently). Keys are looked
// up only when a tween starts or is stopped by key; a new tween under a key
// replaces the running one. Ticking allocates nothing.

#include "engine/core/Ref.h"
#include "engine/time/TweenDef.h"
#include "engine/time/TweenHandle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class World;

class TweenSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // An empty key starts an unkeyed tween. A negative or non-finite duration
  // is refused with an error and gives the none handle.
  TweenHandle StartPosition(std::string_view key, Transform& target, PositionTweenDef def);
  TweenHandle StartRotation(std::string_view key, Transform& target, RotationTweenDef def);

  // Ends the tween where it is, without its completion call.
  void Stop(TweenHandle handle);
  void Stop(std::string_view key);
  bool IsRunning(TweenHandle handle) const;
  std::size_t RunningCount() const { return running_; }
  void Clear();

  // Advances every tween started before `frame` by `deltaTime` game seconds.
  void Tick(float deltaTime, std::uint64_t frame);

 private:
  enum class Kind : std::uint8_t { Position, Rotation };
  using KeyMap = std::map<std::string, TweenHandle, std::less<>>;

  struct Entry {
    Ref<Transform> target;
    Kind kind = Kind::Position;
    PositionTweenDef position;
    RotationTweenDef rotation;
    float duration = 0.0f;
    float elapsed = 0.0f;
    std::uint64_t startFrame = 0;
    KeyMap::iterator key{};
    bool hasKey = false;
    bool running = false;  // false once ended; the slot is freed at the next compaction
    std::uint32_t generation = 1;
  };

  TweenHandle Begin(std::string_view key, Transform& target, float duration, Kind kind);
  void Advance(std::uint32_t index, float deltaTime);
  // Marks the tween ended and drops its key; its callbacks live until compaction.
  void End(std::uint32_t index);
  void Compact();

  World& world_;
  std::deque<Entry> entries_{Entry{}};  // a deque keeps entries in place while callbacks start tweens
  std::vector<std::uint32_t> active_;   // slots to tick, in start order
  std::vector<std::uint32_t> free_;
  KeyMap keys_;
  std::size_t running_ = 0;
  bool ticking_ = false;
  bool ended_ = false;  // some entry awaits compaction
};

}  // namespace engine
