#pragma once
// Reports what the level's zones and pieces do as the player meets them: a
// point of interest it runs through (other objects' contacts, such as a
// missile's, are left out), a boost pad taken, a hazard touched, the
// checkpoint reached and a respawn there, and the progress slider reaching
// its end. The zones raise their event on every
// contact, stays included, so a zone reads as one pass while its contacts
// follow each other closely; the pieces' contact counts and the activated
// checkpoint it compares with the last frame's.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Accelerator;
class Inhibitor;

namespace engine {
struct TimeState;
class Collider;
class SceneObject;
class World;
}  // namespace engine
namespace GameFramework {
class Checkpoint;
namespace UI {
class LevelProgressSlider;
}
}  // namespace GameFramework

namespace demo {

class ZoneWatch {
 public:
  using LineSink = std::function<void(const std::string&)>;

  explicit ZoneWatch(LineSink report) : report_(std::move(report)) {}

  // Finds the level's zones, pieces and player.
  void Watch(engine::World& world);
  void AfterFrame();

 private:
  struct Zone {
    std::string name;
    engine::Ref<engine::Collider> trigger;
    std::uint64_t lastContact = 0;  // physics step of the last contact
    bool contactThisFrame = false;
    engine::ScopedConnection connection;
  };
  template <class Piece>
  struct Counted {
    engine::Ref<Piece> piece;
    std::int32_t contacts = 0;
  };

  void ReportZones();
  bool PlayerTouches(const Zone& zone) const;
  void ReportPieces();
  void ReportCheckpoint();
  void ReportProgress();

  LineSink report_;
  const engine::TimeState* time_ = nullptr;
  std::vector<Zone> zones_;
  std::vector<Counted<Accelerator>> pads_;
  std::vector<Counted<Inhibitor>> hazards_;
  engine::Ref<GameFramework::Checkpoint> checkpoint_;
  engine::Ref<engine::SceneObject> player_;
  engine::Ref<engine::Collider> playerCollider_;
  float lastZ_ = 0.0f;
  engine::Ref<GameFramework::UI::LevelProgressSlider> progress_;
  bool progressDone_ = false;
};

}  // namespace demo
