/*
 * Plays clips on audio sources over simulated frames of 0.1 s and checks when playback ends, what
 * position it reports and what the play log records. A clip is built from just a name and a
 * length, and running the world is what moves playback on. Checks on an ending stand clear of the
 * exact moment, so rounding in the summed frame times cannot tip them.
 */
#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

std::shared_ptr<AudioClip> Clip(const char* name, float length) {
  return std::make_shared<AudioClip>(AudioClip{name, length});
}

class AudioTest : public ::testing::Test {
 protected:
  // The clip is assigned after AddComponent, so a source made outside an activation batch wakes
  // without one and the test starts it by hand. A caller that wants play on awake must open a
  // batch around this call.
  AudioSource& NewSource(std::shared_ptr<AudioClip> clip) {
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }

  World world;
};

// Both frame counts start at Play. Without looping they lie one frame either side of the end: at
// pitch 2 the clip lasts 0.5 s, or 5 frames, so it is checked after 4 and 6.
struct PlaybackCase {
  const char* name;
  float pitch;
  bool loop;
  int framesStillPlaying;  // of 0.1 s, on a clip of 1 s
  int framesUntilChecked;
  bool playingAtCheck;
};

class AudioPlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackTest, AClipEndsAfterLengthOverPitchUnlessItLoops) {
  const PlaybackCase& c = GetParam();
  AudioSource& source = NewSource(Clip("Engine", 1.0f));
  source.pitch = c.pitch;
  source.loop = c.loop;
  source.Play();

  world.Run(c.framesStillPlaying, kFrame);
  EXPECT_TRUE(source.IsPlaying());
  world.Run(c.framesUntilChecked - c.framesStillPlaying, kFrame);
  EXPECT_EQ(source.IsPlaying(), c.playingAtCheck);
  // The position stays within the clip in every case: an ended clip does not rest at its full
  // length, and the looping one has wrapped three times after 3.5 s.
  EXPECT_GE(source.Time(), 0.0f);
  EXPECT_LT(source.Time(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioPlaybackTest,
                         ::testing::Values(PlaybackCase{"Once", 1.0f, false, 9, 11, false},
                                           PlaybackCase{"DoublePitchHalvesTheTime", 2.0f, false, 4, 6, false},
                                           PlaybackCase{"HalfPitchDoublesTheTime", 0.5f, false, 19, 21, false},
                                           PlaybackCase{"LoopGoesOnAndWraps", 1.0f, true, 9, 35, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, TimeScaleZeroFreezesPlayback) {
  AudioSource& source = NewSource(Clip("Engine", 1.0f));
  source.Play();
  world.Run(5, kFrame);
  const float position = source.Time();
  Time::SetTimeScale(0.0f);
  // Ten seconds' worth of frames would end the clip many times over if they counted. Afterwards 6
  // more frames bring the played time to 1.1 s, just past the end.
  world.Run(100, kFrame);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), position);
  Time::SetTimeScale(1.0f);
  world.Run(6, kFrame);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, OneShotOverlapsTheClipAndIsRecorded) {
  AudioSource& source = NewSource(Clip("Music", 0.5f));
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(Clip("Step", 1.0f), 0.5f);
  EXPECT_EQ(source.clip->name, "Music") << "a one-shot leaves the clip alone";

  world.Run(7, kFrame);  // the clip has ended, the one-shot has not
  EXPECT_TRUE(source.IsPlaying());
  world.Run(4, kFrame);
  EXPECT_FALSE(source.IsPlaying());

  ASSERT_EQ(source.PlayLog().size(), 2u);
  EXPECT_EQ(source.PlayLog()[0].clip, "Music");
  EXPECT_EQ(source.PlayLog()[0].kind, AudioPlayKind::Play);
  EXPECT_EQ(source.PlayLog()[1].clip, "Step");
  EXPECT_EQ(source.PlayLog()[1].kind, AudioPlayKind::OneShot);
  EXPECT_FLOAT_EQ(source.PlayLog()[1].volume, 0.25f) << "source volume times the scale";
}

TEST_F(AudioTest, PauseHoldsEverythingAndUnPauseContinuesWhereItWas) {
  AudioSource& source = NewSource(Clip("Music", 1.0f));
  source.Play();
  source.PlayOneShot(Clip("Shot", 1.0f));
  world.Run(5, kFrame);
  source.Pause();
  const float position = source.Time();
  // Two seconds would finish both sounds if either ran on during the pause.
  world.Run(20, kFrame);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  EXPECT_EQ(source.Time(), position);

  source.UnPause();
  world.Run(4, kFrame);
  EXPECT_TRUE(source.IsPlaying());
  world.Run(2, kFrame);
  EXPECT_FALSE(source.IsPlaying()) << "clip and one-shot both had half a second left";
}

TEST_F(AudioTest, StopEndsClipAndOneShotsAndPlayRestartsFromTheBeginning) {
  AudioSource& source = NewSource(Clip("Music", 1.0f));
  source.Play();
  // The one-shot is far longer than the run, so IsPlaying can turn false after Stop only if
  // one-shots are stopped as well.
  source.PlayOneShot(Clip("Shot", 5.0f));
  world.Run(5, kFrame);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);

  source.Play();
  world.Run(5, kFrame);
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  // Nine frames after the second Play the clip is at 0.9 s. Had Play continued from the old
  // position, it would have ended at 1.4 s.
  world.Run(9, kFrame);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ClipAtPointPlaysThereOnATemporaryObject) {
  AudioSource* source = AudioSource::PlayClipAtPoint(Clip("Boom", 0.3f), {1.0f, 2.0f, 3.0f}, 0.8f);
  ASSERT_NE(source, nullptr);
  // The Ref is taken while the object exists and turns false when it is destroyed; the raw source
  // pointer must not be used after that.
  const Ref<SceneObject> holder(source->Owner());
  EXPECT_EQ(holder->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
  ASSERT_EQ(source->PlayLog().size(), 1u);
  EXPECT_FLOAT_EQ(source->PlayLog()[0].volume, 0.8f);

  world.Run(2, kFrame);
  EXPECT_TRUE(holder);
  world.Run(2, kFrame);
  EXPECT_FALSE(holder) << "removed once the clip has ended";
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipOnceAndAnInactiveSourceRefuses) {
  // The batch delays waking until the clip is assigned, which is what lets play on awake find it.
  world.BeginActivationBatch();
  AudioSource& awake = NewSource(Clip("Ambience", 2.0f));
  world.EndActivationBatch();
  EXPECT_TRUE(awake.IsPlaying());
  EXPECT_EQ(awake.PlayLog().size(), 1u);

  AudioSource& hidden = NewSource(Clip("Hidden", 2.0f));
  hidden.Owner().SetActive(false);
  hidden.Play();
  // A refused one-shot leaves no log entry either, and it does not add to the count of the Play
  // message below.
  hidden.PlayOneShot(hidden.clip);
  EXPECT_FALSE(hidden.IsPlaying());
  EXPECT_TRUE(hidden.PlayLog().empty());
  EXPECT_EQ(Debug::Count("AudioSource.Play: can not play a disabled audio source (Speaker)."), 1);
}

}  // namespace
