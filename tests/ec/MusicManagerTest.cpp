/*
 * These tests check which tracks a MusicManager hands to its AudioSource and what it logs when a
 * request cannot be met. They compare the source's play log, where a restart counts as a new
 * entry, with the current clip the manager remembers. Make has to run first in a test, since it
 * creates the source that Played reads.
 */
#include "ec/MusicManager.h"

#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MusicManagerTest : public ::testing::Test {
 protected:
  // A music object with `tracks` tracks, created in a batch so that the fields
  // are set before the hooks run, then started.
  MusicManager& Make(int tracks, bool playOnAwake = true) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject("Music");
    object.SetTag("MusicManager");
    source = &object.AddComponent<engine::AudioSource>();
    // The source must not start by itself, so that entries in its play log come from the manager.
    source->playOnAwake = false;
    auto& music = object.AddComponent<MusicManager>();
    music.playOnAwake = playOnAwake;
    for (int i = 0; i < tracks; ++i) {
      music.musicList.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{"Track" + std::to_string(i), 30.0f}));
    }
    world.EndActivationBatch();
    world.Step(0.1f);
    return music;
  }
  // Reads through `source`, so it needs a prior Make and a source that has not been destroyed.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& record : source->PlayLog()) names.push_back(record.clip);
    return names;
  }

  engine::World world;
  engine::AudioSource* source = nullptr;
};

TEST_F(MusicManagerTest, StartsTheFirstTrackUnlessToldNotTo) {
  Make(2);
  EXPECT_EQ(Played(), std::vector<std::string>{"Track0"});
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MusicManagerTest, NoTrackStartsWithoutPlayOnAwakeOrTracks) {
  // Two separate reasons for silence: tracks without autoplay, and autoplay with an empty list.
  // Each pass adds a music object to the same world, and `source` then points to the newest.
  for (auto [tracks, playOnAwake] : {std::pair{2, false}, std::pair{0, true}}) {
    MusicManager& music = Make(tracks, playOnAwake);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(music.CurrentClip(), nullptr);
  }
}

TEST_F(MusicManagerTest, OutOfRangeIndexKeepsTheCurrentTrack) {
  MusicManager& music = Make(3);
  music.Play(1);
  // Three tracks have the indices 0 to 2, so 3 is the first one past the end and -1 lies just
  // below the start.
  for (int index : {3, -1}) {
    music.Play(index);
    EXPECT_EQ(engine::Debug::Entries().back().level, engine::LogLevel::Error);
    EXPECT_EQ(engine::Debug::Entries().back().text, "Music list doesn't contain index " + std::to_string(index) + ".");
  }
  EXPECT_EQ(music.CurrentClip()->name, "Track1");
  EXPECT_EQ(Played(), (std::vector<std::string>{"Track0", "Track1"}));
}

TEST_F(MusicManagerTest, PlayingTheCurrentTrackAgainRestartsIt) {
  MusicManager& music = Make(2);
  // Moves the position away from 0, or the restart below could not be told from no change. Five
  // seconds stay well within the 30 second clip.
  world.Step(5.0f);
  ASSERT_GT(source->Time(), 0.0f);
  music.Play(0);
  EXPECT_EQ(source->Time(), 0.0f);
  // Playing by clip restarts the track just as playing by index does, which makes the third log
  // entry.
  music.Play(music.CurrentClip());
  EXPECT_EQ(Played(), (std::vector<std::string>{"Track0", "Track0", "Track0"}));
}

TEST_F(MusicManagerTest, MissingClipOrEmptyListIsReported) {
  MusicManager& music = Make(1);
  music.Play(nullptr);
  EXPECT_EQ(engine::Debug::Entries().back().text, "Invalid music given to play.");
  EXPECT_EQ(music.CurrentClip()->name, "Track0");
  // Emptied after the first track has started, so the log still holds that one entry and
  // PlayRandom must not add another.
  music.musicList.clear();
  music.PlayRandom();
  EXPECT_EQ(engine::Debug::Entries().back().text, "No music to play!");
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(MusicManagerTest, StopEndsTheMusicAndIsHarmlessWithoutASource) {
  MusicManager& music = Make(1);
  music.Stop();
  EXPECT_FALSE(source->IsPlaying());
  // Destroys the component but not the manager. From here `source` dangles, so the test asks the
  // manager alone.
  world.DestroyImmediate(*source);
  music.Stop();
  music.Play(0);
  EXPECT_EQ(music.CurrentClip()->name, "Track0");
}

}  // namespace
