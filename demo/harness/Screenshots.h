#pragma once
// Screenshots of a headless run: with `--shots DIR`, the frame after each
// level event of the observer (a menu up, play under way, an end screen, the
// pause screen) is drawn off-screen and written to DIR as a PNG, numbered in
// order and named after the level and the event. As play gets under way, the
// same frame is also drawn as the editor view shows it, every gizmo over the
// frozen game. The preview's events (its panel up, an effect at its fullest,
// the info shown) make a series of their own: preview-01-panel.png and on. Only
// where the desktop front end is built; elsewhere the option is refused.

#include <functional>
#include <string>
#include <utility>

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
  // Shots from now on are numbered in a series of this name, not named after their level.
  void StartSeries(std::string series) { series_ = std::move(series); }

 private:
  void Take(const std::string& name, bool editorView);

  std::function<bool(const std::string& path, bool editorView)> save_;  // none without --shots
  std::string dir_;
  std::string series_;
  std::string last_;  // the level and event of the last shot
  int taken_ = 0;
};

}  // namespace demo
