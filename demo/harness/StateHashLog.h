#pragma once
// The frame-state hashes of a headless run (demo --hash): after every frame in
// which the observer reported a level event, and once at the end, a line
// "hash <frame> <hex>" with the world's StateHash. Taken at the end of the
// frame, so that several events of one frame give one line. The road's lines
// are kept in demo/recordings/road.hash.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace demo {

class StateHashLog {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // Writes its lines to `out`; with no `out` it writes none.
  StateHashLog(const engine::World& world, LineSink out);

  // `status`, also noting that this frame had a level event.
  LineSink Watch(LineSink status);
  // After each frame (and after the observer's report of it).
  void AfterFrame();
  // The closing line, after the last frame.
  void Finish();

  // "hash 12 00000000deadbeef": the frame in decimal, the hash in 16 hex digits.
  static std::string Line(std::uint64_t frame, std::uint64_t hash);

 private:
  void Write();

  const engine::World& world_;
  LineSink out_;
  bool eventThisFrame_ = false;
};

}  // namespace demo
