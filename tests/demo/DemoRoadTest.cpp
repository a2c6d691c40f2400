// The whole road of the demo game, replayed from the road recording kept with
// the demo through the engine's frame loop exactly as the headless runner
// plays it: start-up from build scene 0, each level's menu with the game
// frozen, start, end (won and lost), next level, retry, pause and resume, and
// the loop back to the first level; with the entities' events on the way, and
// the player's run, swerve, turns and tap. A second test checks that the
// recording is what the scripted player plays today.

#include "demo/harness/HeadlessDemo.h"
#include "demo/harness/LevelObserver.h"
#include "demo/PlayerControls.h"
#include "ec/AnimationComponent.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/presentation/AudioSource.h"
#include "engine/core/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "game/ArtilleryHitComponent.h"
#include "game/TargetReticle.h"
#include "input/Tapping.h"
#include "ui/HUDCanvas.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GameFramework::GameManager;
using GameFramework::UI::GameCanvas;

// A status line split into its event and the player's place.
struct Status {
  std::string event;
  std::optional<engine::Vector3> player;
  std::uint64_t frame = 0;
};

Status Split(const std::string& line) {
  const std::size_t at = line.find(demo::LevelObserver::kPlayerAt);
  if (at == std::string::npos) return {line, std::nullopt};
  engine::Vector3 place{0.0f};
  const std::string rest = line.substr(at + std::string(demo::LevelObserver::kPlayerAt).size());
  if (std::sscanf(rest.c_str(), "(%f, %f, %f)", &place.x, &place.y, &place.z) != 3) return {line, std::nullopt};
  return {line.substr(0, at), place};
}

// The debug log and the observer's events in the order they were written.
class Transcript {
 public:
  demo::HeadlessDemo::LineSink Sink() {
    return [this](const std::string& line) {
      TakeLog();
      Status status = Split(line);
      status.frame = engine::Time::FrameCount();
      // A fall takes the player away until the next load.
      if (status.event.starts_with("hazard: Pit")) fallen_ = true;
      if (status.event.starts_with("level loaded:")) fallen_ = false;
      EXPECT_TRUE(status.player.has_value() || fallen_) << "no player place in: " << line;
      lines_.push_back(status.event);
      statuses_.push_back(std::move(status));
    };
  }
  const std::vector<std::string>& Lines() {
    TakeLog();
    return lines_;
  }
  const std::vector<Status>& Statuses() const { return statuses_; }

 private:
  void TakeLog() {
    const auto& entries = engine::Debug::Entries();
    for (; logged_ < entries.size(); ++logged_) lines_.push_back("[log] " + entries[logged_].text);
  }

  std::vector<std::string> lines_;
  std::vector<Status> statuses_;
  std::size_t logged_ = 0;
  bool fallen_ = false;
};

// Every expected line appears, in this order; other lines may come between.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    const auto found = std::find(at, lines.end(), line);
    if (found == lines.end()) {
      ADD_FAILURE() << "missing or out of order: " << line
                    << "\n  after: " << (at == lines.begin() ? std::string("(start)") : *(at - 1));
      return;
    }
    at = found + 1;
  }
}

bool MenuFreezesGame() {
  const GameFramework::LevelManager* level = GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  const engine::SceneObject* menu = ui ? ui->CanvasOf(GameCanvas::Menu) : nullptr;
  return menu && menu->ActiveSelf() && GameManager::isPaused;
}

// While a level's menu is up the game clock and the physics stand still.
class MenuWatch {
 public:
  void AfterFrame(const engine::World& world) {
    if (!MenuFreezesGame()) {
      if (frozenFrames_ > 0) menuFrames_.push_back(frozenFrames_);
      frozenFrames_ = 0;
      return;
    }
    const engine::TimeState& time = world.GetTime();
    if (frozenFrames_++ == 0) {
      objectCounts_.push_back(world.ObjectCount());
      clock_ = time.time;
      fixedSteps_ = time.fixedStepCount;
      return;
    }
    EXPECT_EQ(time.timeScale, 0.0f);
    EXPECT_EQ(time.time, clock_) << "the game clock ran behind the menu";
    EXPECT_EQ(time.fixedStepCount, fixedSteps_) << "physics stepped behind the menu";
  }
  // Frames each menu froze the game, in order (the one still up at the end included).
  std::vector<int> MenuFrames() const {
    std::vector<int> frames = menuFrames_;
    if (frozenFrames_ > 0) frames.push_back(frozenFrames_);
    return frames;
  }
  // Objects live as each menu came up.
  const std::vector<std::size_t>& ObjectCounts() const { return objectCounts_; }

 private:
  int frozenFrames_ = 0;
  double clock_ = 0.0;
  std::uint64_t fixedSteps_ = 0;
  std::vector<int> menuFrames_;
  std::vector<std::size_t> objectCounts_;
};

// How far the health bar is off the player's health in the first frame of each showing of the HUD.
class HudWatch {
 public:
  void AfterFrame() {
    const GameFramework::LevelManager* level = GameManager::Level();
    const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
    const GameFramework::UI::HUDCanvas* hud = ui ? ui->HUD() : nullptr;
    const bool shown = hud && hud->Owner().ActiveInHierarchy();
    if (shown && !shown_) {
      const engine::SceneObject* bar = hud->healthBar.Get();
      const engine::Slider* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
      const GameFramework::EC::LifeComponent* life = hud->life.Get();
      if (slider && life) {
        misreadings_.push_back(std::abs(slider->Value() - life->Health()) +
                               std::abs(slider->MaxValue() - life->MaximumHealth()));
      }
    }
    shown_ = shown;
  }
  // Once per showing: how far its value and maximum are off the player's health and maximum.
  const std::vector<float>& Misreadings() const { return misreadings_; }

 private:
  bool shown_ = false;
  std::vector<float> misreadings_;
};

// How far from where it was first seen an object got, on each axis and overall.
struct Travel {
  engine::Vector3 first{0.0f};
  engine::Vector3 low{0.0f};
  engine::Vector3 high{0.0f};
  float farthest = 0.0f;
  bool seen = false;

  void See(const engine::Vector3& at) {
    if (!seen) first = low = high = at;
    seen = true;
    low = glm::min(low, at);
    high = glm::max(high, at);
    farthest = std::max(farthest, engine::Vec3::Distance(first, at));
  }
};

// What the level's movers did, frame by frame, while play ran: the player's
// sideways travel and turns per level, and the travel of named objects.
class MotionWatch {
 public:
  MotionWatch() {
    taps_ = GameFramework::InputFramework::Tapping::OnTap().Subscribe([this](engine::SceneObject* tapped) {
      if (tapped) tapped_.push_back({tapped->Name(), engine::Time::FrameCount()});
    });
  }

  void AfterFrame(const engine::World& world) {
    const GameFramework::LevelManager* level = GameManager::Level();
    if (!level || !GameManager::IsGameRunning()) return;
    for (const char* name : {"Scout", "Sergeant", "Mule", "Shield", "Convoy Truck 1"}) {
      if (const engine::SceneObject* object = world.Find(name)) objects_[name].See(object->GetTransform().Position());
    }
    for (const char* name : {"Sentry A", "Sentry B", "Rocketeer"}) {
      const engine::SceneObject* object = world.Find(name);
      const TargetReticle* target = object ? object->GetComponent<TargetReticle>() : nullptr;
      const engine::SceneObject* reticle = target ? target->Rp() : nullptr;
      const engine::Transform* ring = reticle ? reticle->GetTransform().GetChild(0) : nullptr;
      if (ring && ring->Owner().ActiveInHierarchy()) ++framed_[name];
    }
    const engine::SceneObject* player = world.FindWithTag("Player");
    if (!player) return;
    const engine::Transform& transform = player->GetTransform();
    playerByLevel_[level->level].See(transform.Position());
    if (const engine::Transform* backpack = transform.Find("Backpack")) {
      const float lean = engine::Quat::Angle(backpack->LocalRotation(), engine::Quat::Identity);
      maxLean_[level->level] = std::max(maxLean_[level->level], lean);
      lastLean_[level->level] = lean;
    }
    const engine::Vector3 forward = transform.Forward();
    if (lastForward_ && engine::Vec3::Distance(*lastForward_, forward) > 1e-3f && lastLevel_ == level->level) {
      turns_[level->level].push_back(engine::Vec3::Angle(*lastForward_, forward));
    }
    lastForward_ = forward;
    lastLevel_ = level->level;
  }

  const Travel& Object(const std::string& name) { return objects_[name]; }
  const Travel& Player(int buildIndex) { return playerByLevel_[buildIndex]; }
  // Frames of play in which the reticle of the object of `name` showed its ring.
  int FramedFrames(const std::string& name) { return framed_[name]; }
  // How far, in degrees, the backpack's pile leaned at most, and at the level's last frame of play.
  float MaxLean(int buildIndex) { return maxLean_[buildIndex]; }
  float LastLean(int buildIndex) { return lastLean_[buildIndex]; }
  // The angles, in degrees, by which the player's heading changed from one frame to the next.
  const std::vector<float>& Turns(int buildIndex) { return turns_[buildIndex]; }
  struct Tap {
    std::string object;
    std::uint64_t frame = 0;
  };
  const std::vector<Tap>& Tapped() const { return tapped_; }

 private:
  engine::ScopedConnection taps_;
  std::map<std::string, Travel> objects_;
  std::map<int, Travel> playerByLevel_;
  std::map<int, std::vector<float>> turns_;
  std::map<int, float> maxLean_;
  std::map<std::string, int> framed_;
  std::map<int, float> lastLean_;
  std::optional<engine::Vector3> lastForward_;
  int lastLevel_ = -1;
  std::vector<Tap> tapped_;
};

// Within each stretch of play, from a start to its end, the player's place at
// each event lies no further back on the track than at the one before, but
// for a respawn, and at the end it is ahead of the start (or where it fell).
void ExpectRunsForward(const std::vector<Status>& statuses) {
  std::vector<std::uint64_t> respawns;
  for (const Status& status : statuses) {
    if (status.event.starts_with("respawned at")) respawns.push_back(status.frame);
  }
  std::optional<float> startZ, lastZ;
  int stretches = 0;
  for (const Status& status : statuses) {
    const float z = status.player ? status.player->z : lastZ.value_or(0.0f);
    if (status.event.starts_with("started:")) {
      startZ = lastZ = z;
      continue;
    }
    if (!startZ) continue;
    const bool respawned = std::find(respawns.begin(), respawns.end(), status.frame) != respawns.end();
    if (!respawned) {
      EXPECT_GE(z, *lastZ) << "the player went back along the track by " << status.event;
    }
    lastZ = z;
    if (status.event.starts_with("ended:")) {
      EXPECT_GT(z, *startZ + 3.0f) << "the player hardly ran before " << status.event;
      ++stretches;
      startZ.reset();
    }
  }
  EXPECT_EQ(stretches, 4) << "a stretch of play per level start";
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(DemoRoad, TheRoadRecordingPlaysTheWholeRoad) {
  engine::Debug::Clear();
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  ASSERT_TRUE(engine::InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), recording, error))
      << error.ToString();
  engine::World world;
  Transcript transcript;
  demo::HeadlessDemo game(world, transcript.Sink());
  game.Replay(recording);
  MenuWatch menus;
  MotionWatch motion;
  HudWatch hud;
  for (int frame = 0; frame < demo::HeadlessDemo::kFrameCap && !game.Done(); ++frame) {
    game.StepFrame();
    menus.AfterFrame(world);
    motion.AfterFrame(world);
    hud.AfterFrame();
  }
  const std::vector<std::string>& lines = transcript.Lines();
  ASSERT_TRUE(game.Done()) << "the replay ran to the frame cap; its last line: "
                           << (lines.empty() ? "(none)" : lines.back());

  // The road through the three levels and back.
  ExpectInOrder(lines, {
                           "level loaded: build index 0 (Level 1)",
                           // The game manager's start-up load of its level brings scene 0 again.
                           "level loaded: build index 0 (Level 1)",
                           "menu up: Level 1, game time frozen",
                           "started: Level 1",
                           "[log] Starting Game.",
                           "playing: menu gone, HUD up",
                           "[log] Game Ended. Was Level Completed: True",
                           "ended: won, level-complete screen",
                           "next: Level 1 -> Level 2",
                           "level loaded: build index 1 (Level 2)",
                           "menu up: Level 2, game time frozen",
                           "started: Level 2",
                           "[log] Player stops at the end of the track.",
                           "[log] Game Ended. Was Level Completed: True",
                           "ended: won, treasure screen",
                           "next: Level 2 -> Level 3",
                           "level loaded: build index 2 (Level 3)",
                           "menu up: Level 3, game time frozen",
                           "started: Level 3",
                           "[log] Game Ended. Was Level Completed: False",
                           "ended: lost, game-over screen",
                           "retry: Level 3",
                           "level loaded: build index 2 (Level 3)",
                           "menu up: Level 3, game time frozen",
                           "started: Level 3",
                           "paused: pause screen up",
                           "resumed: pause screen closed",
                           "[log] Player stops at the end of the track.",
                           "[log] Game Ended. Was Level Completed: True",
                           "ended: won, level-complete screen",
                           "next: Level 3 -> Level 1 (back to the first level)",
                           "level loaded: build index 0 (Level 1)",
                           "menu up: Level 1, game time frozen",
                       });

  // Level 1: the start gate hands the controls to the swerve; the wall past
  // the checkpoint loses the run, which goes on from the checkpoint; each gate,
  // pad and hazard acts once, and what runs out is undone; at the finish line
  // the progress slider ends the level.
  ExpectInOrder(lines, {
                           "started: Level 1",
                           "zone: Start Gate",
                           "boost on: speed x1.5",
                           "zone: Gunner's Sight",
                           "Player hit: 20 damage, 65 health left",
                           "checkpoint reached: Checkpoint",
                           "Player revived with 100 health",
                           "hazard: Wall, an obstacle, the run is lost",
                           "respawned at Checkpoint",
                           "boost off: speed x1",
                           "shrunk: size x0.67",
                           "painted",
                           "stunned: the run stands still",
                           "stun over: running again",
                           "Player hit: 10 damage, 90 health left",
                           "hazard: Spikes, damage",
                           "shield up: no damage taken",
                           "turned into a tank",
                           "boost pad: Speed Pad, speed",
                           "boost on: speed x1.4",
                           "grown: size x1",
                           "boost pad: Size Pad, size",
                           "grown: size x1.3",
                           "hazard: Stun Bar, a stun",
                           "stunned: the run stands still",
                           "stun over: running again",
                           "zone: Artillery Range",
                           "shrunk: size x1",
                           "paint off",
                           "tank model off",
                           "shield down",
                           "zone: Finish Line",
                           "progress slider at its end: the level is won",
                           "ended: won, level-complete screen",
                       });
  std::vector<std::string> coins;
  for (int count = 1; count <= 6; ++count) coins.push_back("coin stacked: " + std::to_string(count) + " on the backpack");
  coins.push_back("ended: won, level-complete screen");
  ExpectInOrder(lines, coins);
  for (const char* once : {"painted", "turned into a tank", "shield up: no damage taken", "respawned at Checkpoint",
                           "hazard: Wall, an obstacle, the run is lost", "zone: Start Gate", "zone: Finish Line"}) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), once), 1) << once;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "coin stacked: 7 on the backpack"), 0);
  const auto starting = [&lines](const char* start) {
    return std::count_if(lines.begin(), lines.end(), [start](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_EQ(starting("hazard: Pit"), 0) << "the first level's pit is passed by, the third level's swerved round";
  EXPECT_EQ(starting("hazard: Barrier"), 0) << "the swerve takes the player round the first level's barrier";
  ExpectInOrder(lines, {
                           "Player hit: 15 damage, 85 health left",
                           "effect MuzzleFlash of Gunner played out",
                       });
  ExpectInOrder(lines, {
                           "Rifleman A died (any-entity death event)",
                           "Rifleman B died (any-entity death event)",
                           "Gunner hit: 40 damage, 80 health left",
                           "effect Explosion of Rifleman A played out",
                           "effect Explosion of Rifleman B played out",
                           "[log] Game Ended. Was Level Completed: True",
                       });
  // Level 2: the scout and the sergeant fight once; the sergeant's death ends
  // both sides of it; a hit and a kill, then the dead sergeant revived.
  ExpectInOrder(lines, {
                           "Scout fights Sergeant",
                           "Sergeant fights Scout",
                           "Scout hit: 40 damage, 60 health left",
                           "Sergeant stops fighting",
                           "Sergeant died (any-entity death event)",
                           "Scout stops fighting",
                           "zone: Skirmish Ground",
                           "Sergeant revived with 100 health",
                           "ended: won, treasure screen",
                       });
  // Level 3: the ambush hurts; the convoy halts as the player comes by; the
  // first run swerves round the pit, but the rocketeer, left be, fires a
  // missile a second, and their hits and the burning wreck's drain wear the
  // player down to 0, which ends the level lost. After the retry the artillery
  // takes the rocketeer out after its first shot, then the sentries.
  ExpectInOrder(lines, {
                           "Player hit: 30 damage, 70 health left",
                           "zone: Ambush",
                           "caravan Convoy halted: its 3 trucks stand",
                           "Rocketeer fires a missile",
                           "burning zone Burning Wreck on: it drains the player's health",
                           "missile of Rocketeer hit the player",
                           "burning zone Burning Wreck off: it drained 9.2 health",
                           "missile of Rocketeer hit the player",
                           "caravan Convoy drives on: 3 trucks moving",
                           "Player died (any-entity death event)",
                           "[log] Game Ended. Was Level Completed: False",
                           "missile of Rocketeer hit the player",
                           "ended: lost, game-over screen",
                           "retry: Level 3",
                           "zone: Ambush",
                           "caravan Convoy halted: its 3 trucks stand",
                           "Rocketeer fires a missile",
                           "Rocketeer died (any-entity death event)",
                           "artillery hit Rocketeer: kill count 1",
                           "Sentry A died (any-entity death event)",
                           "burning zone Burning Wreck on: it drains the player's health",
                           "missile of Rocketeer hit the player",
                           "burning zone Burning Wreck off: it drained 9.6 health",
                           "caravan Convoy drives on: 3 trucks moving",
                           "Sentry B died (any-entity death event)",
                           "ended: won, level-complete screen",
                       });
  // The rocketeer stands down with the player dead and fires no more once it is dead itself.
  const auto lost = std::find(lines.begin(), lines.end(), "ended: lost, game-over screen");
  const auto retry = std::find(lost, lines.end(), "retry: Level 3");
  const auto rocketeerDead = std::find(retry, lines.end(), "Rocketeer died (any-entity death event)");
  EXPECT_EQ(std::count(lost, retry, "Rocketeer fires a missile"), 0);
  EXPECT_EQ(std::count(rocketeerDead, lines.end(), "Rocketeer fires a missile"), 0);
  EXPECT_EQ(std::count(lines.begin(), lost, "missile of Rocketeer hit the player"), 3);
  EXPECT_EQ(std::count(retry, lines.end(), "missile of Rocketeer hit the player"), 1);
  // The drain's ticks are summed in its line, never reported one by one as hits.
  EXPECT_EQ(starting("burning zone"), 4);
  for (const std::string& line : lines) {
    float damage = 0.0f;
    if (std::sscanf(line.c_str(), "Player hit: %f damage", &damage) == 1) {
      EXPECT_GE(damage, 1.0f) << line;
    }
  }

  // The armoury swaps the rifle for the rocket set on each run of the third level, and nowhere else.
  const std::string rocketSet = "armed: the rocket set, Rocket Launcher in the right hand";
  ExpectInOrder(lines, {
                           "started: Level 3",
                           "zone: Armoury",
                           rocketSet,
                           "ended: lost, game-over screen",
                           "retry: Level 3",
                           "zone: Armoury",
                           rocketSet,
                           "ended: won, level-complete screen",
                       });
  EXPECT_EQ(std::count(lines.begin(), lines.end(), rocketSet), 2);

  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scout fights Sergeant"), 1);

  for (const engine::LogEntry& entry : engine::Debug::Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
  }

  // The player runs forward, its speed ramping up, and reports where it is at every event.
  ExpectRunsForward(transcript.Statuses());
  // Level 1: the drag swerves it two metres to the left, past the pit, and to
  // the right into the wall; level 3's swerve takes it two metres right round its pit.
  const Travel& swerve = motion.Player(0);
  EXPECT_NEAR(swerve.low.x, -2.0f, 0.1f);
  EXPECT_GT(swerve.high.x, 0.5f);
  EXPECT_LT(swerve.high.x - swerve.low.x, 2.0f * demo::kSwerveLimitMetres) << "held within the track";
  EXPECT_NEAR(motion.Player(2).high.x, 2.0f, 0.1f);
  // The pile on the backpack swayed with the swerve and settled once the run went straight.
  EXPECT_GT(motion.MaxLean(0), 5.0f);
  EXPECT_LT(motion.LastLean(0), 0.5f);
  // Level 2: four swipes, each a quarter turn: out to the left, on, back to the
  // middle of the track and on again onto the board.
  const std::vector<float>& turns = motion.Turns(1);
  ASSERT_EQ(turns.size(), 4u);
  for (float degrees : turns) EXPECT_NEAR(degrees, 90.0f, 0.01f);
  EXPECT_NEAR(motion.Player(1).low.x, -4.0f, 0.1f);
  EXPECT_NEAR(motion.Player(1).high.x, 0.0f, 0.1f);
  EXPECT_TRUE(motion.Turns(0).empty() && motion.Turns(2).empty()) << "only the second level turns";
  // Level 3: the rocketeer and each sentry were tapped through the camera's
  // ray, which called a shell onto them; the shell's hit killed and counted,
  // after its flight.
  for (const char* sentry : {"Rocketeer", "Sentry A", "Sentry B"}) {
    SCOPED_TRACE(sentry);
    const auto tapped = std::find_if(motion.Tapped().begin(), motion.Tapped().end(),
                                     [sentry](const MotionWatch::Tap& tap) { return tap.object == sentry; });
    ASSERT_NE(tapped, motion.Tapped().end());
    const auto hit = std::find_if(transcript.Statuses().begin(), transcript.Statuses().end(), [sentry](const Status& s) {
      return s.event.starts_with(std::string("artillery hit ") + sentry + ":");
    });
    ASSERT_NE(hit, transcript.Statuses().end());
    EXPECT_GT(hit->frame, tapped->frame) << "the shell flies before it hits";
    const auto died = std::find_if(transcript.Statuses().begin(), transcript.Statuses().end(), [sentry](const Status& s) {
      return s.event == std::string(sentry) + " died (any-entity death event)";
    });
    ASSERT_NE(died, transcript.Statuses().end());
    EXPECT_EQ(died->frame, hit->frame);
    EXPECT_GT(motion.FramedFrames(sentry), 30) << "a reticle framed it while it was ahead";
  }
  // Level 3's missiles took their damage off the player's health in the frame
  // they hit; the last hit of the first run was lethal, which raises no hit.
  const auto missileHitFrames = [&transcript] {
    std::vector<std::uint64_t> frames;
    for (const Status& status : transcript.Statuses()) {
      if (status.event == "missile of Rocketeer hit the player") frames.push_back(status.frame);
    }
    return frames;
  }();
  ASSERT_EQ(missileHitFrames.size(), 4u);
  for (std::size_t i = 0; i < missileHitFrames.size(); ++i) {
    const char* effect = i == 2 ? "Player died" : "Player hit: 25 damage";
    EXPECT_TRUE(std::any_of(transcript.Statuses().begin(), transcript.Statuses().end(), [&](const Status& s) {
      return s.frame == missileHitFrames[i] && s.event.starts_with(effect);
    })) << "missile hit " << i + 1 << ": " << effect;
  }
  // The patrols walked their paths, the mule glided between walkable points
  // and the shield bobbed where it lay.
  EXPECT_GT(motion.Object("Scout").farthest, 1.0f);
  EXPECT_GT(motion.Object("Sergeant").farthest, 1.0f);
  EXPECT_GT(motion.Object("Mule").farthest, 1.0f);
  EXPECT_LE(motion.Object("Mule").high.x, 6.0f);
  EXPECT_GE(motion.Object("Mule").low.x, -6.0f);
  EXPECT_GT(motion.Object("Shield").high.y - motion.Object("Shield").low.y, 0.2f);
  // The convoy drove down the pass, halted and went on: its lead truck came some way, but not all the way.
  EXPECT_GT(motion.Object("Convoy Truck 1").farthest, 2.0f);
  EXPECT_LT(motion.Object("Convoy Truck 1").high.z, 20.0f);
  // The health bar shows the player's health from the HUD's first frame on.
  ASSERT_GE(hud.Misreadings().size(), 4u) << "a HUD per start of play";
  for (float off : hud.Misreadings()) EXPECT_EQ(off, 0.0f);
  // A menu per level visit (the start-up reload of scene 0 brings the first
  // one straight back), each holding the game frozen while the player looked.
  const std::vector<int> menuFrames = menus.MenuFrames();
  ASSERT_EQ(menuFrames.size(), 5u);
  for (int frames : menuFrames) EXPECT_GE(frames, 30);
  // Nothing piles up over the loop: the first level's menu comes back over as
  // many objects as the first time (its templates are the run's, made once).
  ASSERT_EQ(menus.ObjectCounts().size(), 5u);
  EXPECT_EQ(menus.ObjectCounts().front(), menus.ObjectCounts().back());
  // Back in scene 0 the reloaded game manager removed itself: one instance, analytics initialised once.
  EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(engine::Analytics::InitializeCount(), 1);
  // Only artillery hits count as kills: the rocketeer and the two sentries of the third level.
  EXPECT_EQ(static_cast<int>(ArtilleryHitComponent::DestroyedEnemies), 3);
  // The fresh first level's player is an entity with its stock components, its heartbeat looping.
  const GameFramework::PlayerController* player = GameManager::Level()->GetPlayerController();
  ASSERT_NE(player, nullptr);
  GameFramework::EC::Entity* entity = player->Entity();
  ASSERT_NE(entity, nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::LifeComponent>(), nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::AnimationComponent>(), nullptr);
  EXPECT_NE(entity->GetEntityComponent<GameFramework::EC::AudioComponent>(), nullptr);
  const engine::SceneObject* heartbeat = world.Find("New Audio Heartbeat");
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_TRUE(heartbeat->GetComponent<engine::AudioSource>()->IsPlaying());
}

// The recording is what the scripted player plays today: when the levels or
// the script change, `demo --record` writes it again.
TEST(DemoRoad, TheScriptedPlayerRecordsTheRoadRecording) {
  engine::Debug::Clear();
  engine::World world;
  demo::HeadlessDemo game(world, [](const std::string&) {});
  std::vector<std::string> moves;
  game.PlayScripted([&moves](const std::string& move) { moves.push_back(move); });
  game.Run();
  ASSERT_TRUE(game.Done()) << "the road stalled after: " << (moves.empty() ? "(none)" : moves.back());
  ExpectInOrder(moves, {
                           "taps StartButton at (540, 660)",
                           "drags from (540, 600) left, right and back: a swerve",
                           "drags from (540, 600) back to the middle of the road",
                           "reads 0 kills and 0 points on the level-complete screen",
                           "swipes left from (540, 900)",
                           "swipes right from (540, 900)",
                           "swipes right from (540, 900)",
                           "swipes left from (540, 900)",
                           "drags from (540, 600) right round the pit and back",
                           "taps Retry at (540, 660)",
                           "taps Rocketeer in the level at (417, 1348)",
                           "taps Sentry A in the level at (204, 1118)",
                           "drags from (540, 600) right round the pit and back",
                           "taps Sentry B in the level at (1321, 674)",
                           "is back at the first level's menu: the road is done",
                       });
  const std::string kept = ReadFile(demo::HeadlessDemo::RoadRecordingPath());
  const std::string recorded = game.Recorded()->ToText();
  ASSERT_FALSE(recorded.empty());
  // Past the file's own first comment line.
  EXPECT_EQ(kept.substr(kept.find('\n') + 1), recorded);
}

}  // namespace
