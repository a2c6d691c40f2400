#pragma once
// Screenshots of a headless run: with `--shots DIR`, the frame after each
// level event of the observer (a menu up, play under way, an end screen, the
// pause screen) is drawn off-screen and written to DIR as a PNG, numbered in
// order and named after the level and the event. Only where the desktop front
// end is built; elsewhere the option is refused.

#include <functional>
#include <string>

namespace demo {

class Screenshots {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // Takes `--shots DIR` out of the arguments, if there. False, with the reason
  // on stderr and in the log, when the option lacks its directory, nothing
  // can be written there, or this build cannot take screenshots.
  bool TakeOption(int& argc, char** argv);
  // `status`, also writing a screenshot after each level event it reports.
  LineSink Watch(LineSink status);
  // `--shots` was given.
  bool Requested() const { return !dir_.empty(); }

 private:
  std::function<bool(const std::string& path)> save_;  // none without --shots
  std::string dir_;
  std::string last_;  // the level and event of the last shot
  int taken_ = 0;
};

}  // namespace demo
