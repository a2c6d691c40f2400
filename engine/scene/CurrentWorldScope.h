#pragma once
// Keeps a world current for a scope, so that what is built for it (a
// component's constructor, its memory, its first hooks) meets that world's
// state even while another world is the current one.

namespace engine {

class World;

namespace detail {
// Makes `world` the current world; returns the one that was.
World* MakeCurrent(World* world);
}  // namespace detail

class CurrentWorldScope {
 public:
  explicit CurrentWorldScope(World& world) : previous_(detail::MakeCurrent(&world)) {}
  CurrentWorldScope(const CurrentWorldScope&) = delete;
  CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;
  ~CurrentWorldScope() { detail::MakeCurrent(previous_); }

 private:
  World* previous_;
};

}  // namespace engine
