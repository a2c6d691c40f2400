#pragma once
// Reports what the preview scene does, one line each, without taking part:
// the panel up with its buttons, the panel hidden and back, each effect
// playing, done emitting and stopped, the info panel shown and closed. It reads the preview
// manager's objects once per frame, in AfterFrame; an effect's last moment
// of emission is told with the particles it has in the air. Every line ends with the
// conveyor belt's texture offset: "...; belt at 0.42".

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}
class UIManager;

namespace demo {

class PreviewObserver {
 public:
  using LineSink = std::function<void(const std::string&)>;
  static constexpr const char* kBeltAt = "; belt at ";

  PreviewObserver(engine::World& world, LineSink report);

  void AfterFrame();
  // The panel is up with a button for every effect, laid out.
  bool PanelUp() const { return up_; }

 private:
  void Report(const std::string& text) const;
  void WatchEffects(const UIManager& manager);
  static std::string EffectName(const UIManager& manager, std::size_t index);

  engine::World& world_;
  LineSink report_;
  bool up_ = false;
  bool buttonsShown_ = false;
  bool infoShown_ = false;
  std::vector<bool> playing_;
  std::vector<bool> emitting_;
};

}  // namespace demo
