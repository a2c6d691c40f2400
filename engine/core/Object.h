#pragma once
// Base of everything the world owns (scene objects and components). Identity
// is a generational slot id: the zero id is none, every use of a slot gets a
// generation its world never handed out before, and the id names its world,
// so that every stale id reads as none, in this world and in any later one.

#include <compare>
#include <cstdint>

namespace engine {

class World;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // counted per world, so every run hands out the same ids
  std::uint32_t world = 0;       // the world's serial; last, so it never changes an order within a world
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
};

enum class ObjectState : std::uint8_t {
  Live,       // receives callbacks
  Queued,     // marked for destruction at the end of the frame: no more callbacks
  Dying,      // its destruction hooks are running: it cannot be destroyed again
  Destroyed,  // gone; its id no longer resolves, memory goes at the next flush
};

class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its identity when the world adopts it.
  Object(const Object&) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectId Id() const { return id_; }
  // Unique for the whole run, never reused.
  std::uint64_t InstanceId() const { return instanceId_; }
  ObjectState State() const { return state_; }
  // Queued or destroyed objects get no callbacks.
  bool IsLive() const { return state_ == ObjectState::Live; }

 private:
  friend class World;
  ObjectId id_{};
  ObjectState state_ = ObjectState::Live;  // fills the id's last word, so the object stays small
  std::uint64_t instanceId_ = 0;
};

}  // namespace engine
