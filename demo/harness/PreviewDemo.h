#pragma once
// The preview scene run without a window (demo --scene preview), one frame of
// 1/60 s at a time: the demo set up straight on its preview scene, the preview
// player pressing its buttons through scripted input and the observer
// reporting what the panel and its effects do.

#include "demo/harness/PreviewObserver.h"
#include "demo/harness/PreviewPlayer.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace demo {

class PreviewDemo {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // The preview is over in well under this.
  static constexpr int kFrameCap = 60 * 60;

  // `status` hears the observer's lines, `moves` the player's.
  PreviewDemo(engine::World& world, LineSink status, LineSink moves);
  PreviewDemo(const PreviewDemo&) = delete;
  PreviewDemo& operator=(const PreviewDemo&) = delete;

  // Steps until the player is done or the frame cap is reached; returns the frames stepped.
  int Run();
  bool Done() const { return player_.Done(); }

 private:
  engine::World& world_;
  PreviewObserver observer_;
  PreviewPlayer player_;
};

}  // namespace demo
