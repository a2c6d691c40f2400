#pragma once
// A scripted player's moves in order: each is due once its condition has held
// for a number of frames in a row, and then made once.

#include <cstddef>
#include <functional>
#include <vector>

namespace demo {

class MoveScript {
 public:
  void Then(std::function<bool()> when, int frames, std::function<void()> make);
  // Counts the next move's condition after a frame and makes the move once it is due.
  void AfterFrame();
  bool Done() const { return next_ >= moves_.size(); }

 private:
  struct Move {
    std::function<bool()> when;
    int frames = 0;
    std::function<void()> make;
  };

  std::vector<Move> moves_;
  std::size_t next_ = 0;
  int heldFrames_ = 0;
};

}  // namespace demo
