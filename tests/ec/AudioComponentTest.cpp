/*
 * Follows the sounds of a truck from its start through playing, pausing, stopping and destruction.
 * SetUp already takes one step, so the engine loop and the horn are running when a test body
 * begins. Loops live in child objects of a separate holder, one-shots played by name go through
 * the truck's main source, and sounds played at a point get a temporary object at the camera. Time
 * moves only when the world is stepped, so delays and clip lengths are counted in frames.
 */
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "engine/presentation/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GameFramework::EC;
using engine::AudioSource;
using engine::Debug;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::World;

namespace {

// Ten frames make one second, so a delay of 0.5 falls between the fourth and the sixth frame.
constexpr float kFrame = 0.1f;

std::shared_ptr<engine::AudioClip> Clip(const char* name, float length = 1.0f) {
  return std::make_shared<engine::AudioClip>(engine::AudioClip{name, length});
}

// A truck with a looping engine and a horn that start by themselves, and a
// siren and a beep to be played by name, seen by a main camera.
class AudioComponentTest : public ::testing::Test {
 protected:
  // The camera is created before the truck, because the horn sounds at the main camera's position
  // as soon as the truck starts.
  void SetUp() override {
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition(cameraPosition);
    camera.AddComponent<engine::Camera>();

    world.BeginActivationBatch();
    truck = &world.CreateObject("Truck");
    truck->AddComponent<Entity>();
    mainSource = &truck->AddComponent<AudioSource>();
    audio = &truck->AddComponent<AudioComponent>();
    // The entries differ in type and looping flag to cover all four pairs. The first has a key
    // that does not match its clip, to show that the clip's name replaces it.
    audio->audioDataOfThisEntity = {
        {Clip("Engine"), AudioType::Perpetual, "stale key", true},
        {Clip("Horn", 0.5f), AudioType::Perpetual, "", false},
        {Clip("Siren"), AudioType::Conditional, "", true},
        {Clip("Beep", 0.2f), AudioType::Conditional, "", false},
    };
    world.EndActivationBatch();
    // This step starts the component, which plays the perpetual sounds and files the conditional
    // ones under their names.
    world.Step(kFrame);
  }

  // The live children of the holder named "New Audio " + name.
  std::vector<SceneObject*> Loops(const std::string& name) const {
    // A stopped loop can remain among the children until the frame ends, so objects that are no
    // longer live are skipped.
    std::vector<SceneObject*> found;
    for (engine::Transform* child : audio->AudioManagerObject()->GetTransform().Children()) {
      if (child->Owner().IsLive() && child->Owner().Name() == "New Audio " + name) found.push_back(&child->Owner());
    }
    return found;
  }

  // With no such loop, at(0) throws and fails the test instead of reading past the end of an empty
  // vector.
  AudioSource& LoopSource(const std::string& name) const {
    const auto loops = Loops(name);
    EXPECT_EQ(loops.size(), 1u) << name;
    return *loops.at(0)->GetComponent<AudioSource>();
  }

  World world;
  const Vector3 cameraPosition{0.0f, 10.0f, -10.0f};
  SceneObject* truck = nullptr;
  AudioSource* mainSource = nullptr;
  AudioComponent* audio = nullptr;
};

TEST_F(AudioComponentTest, StartLoopsAndPlaysThePerpetualSoundsAndKeepsTheConditionalOnes) {
  SceneObject* holder = audio->AudioManagerObject();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "Truck Audio Manager");
  EXPECT_EQ(holder->GetTransform().Parent(), nullptr) << "the holder does not follow the entity";

  AudioSource& engineLoop = LoopSource("Engine");
  EXPECT_TRUE(engineLoop.IsPlaying());
  EXPECT_TRUE(engineLoop.loop);
  EXPECT_EQ(engineLoop.volume, 1.0f);
  EXPECT_EQ(audio->audioDataOfThisEntity[0].audioFileKey, "Engine");

  // The horn does not loop, so it gets a temporary object. Its clip lasts 0.5 seconds and is still
  // there after the single frame of SetUp.
  SceneObject* horn = world.Find("One shot audio");
  ASSERT_NE(horn, nullptr);
  EXPECT_EQ(horn->GetTransform().Position(), cameraPosition);
  EXPECT_EQ(horn->GetComponent<AudioSource>()->clip->name, "Horn");

  ASSERT_EQ(audio->AudioDataDictionary().size(), 2u);
  EXPECT_TRUE(audio->AudioDataDictionary().contains("Siren"));
  EXPECT_TRUE(audio->AudioDataDictionary().contains("Beep"));
  EXPECT_TRUE(Loops("Siren").empty()) << "the looping flag of a conditional sound is ignored";
  EXPECT_TRUE(mainSource->PlayLog().empty());
}

TEST_F(AudioComponentTest, StartingALoopAgainReusesItsSourceSoOneStopEndsIt) {
  audio->PlayAudio("Siren", true, 0.5f);
  // Three frames move the loop on by 0.3 seconds, so a time of 0 afterwards proves a restart.
  world.Run(3, kFrame);
  audio->PlayAudio("Siren", true, 0.8f);
  // LoopSource also checks that there is exactly one Siren child, so the second play did not add
  // another.
  AudioSource& siren = LoopSource("Siren");
  EXPECT_EQ(siren.volume, 0.8f);
  EXPECT_EQ(siren.Time(), 0.0f) << "started again from the beginning";

  audio->PauseAudio("Siren");
  EXPECT_TRUE(siren.IsPaused());
  audio->ResumeAudio("Siren");
  EXPECT_TRUE(siren.IsPlaying());
  audio->ModifyVolume(audio->AudioDataDictionary().at("Siren"), 0.3f);
  EXPECT_EQ(siren.volume, 0.3f);

  audio->StopAudio("Siren");
  EXPECT_TRUE(Loops("Siren").empty());
  // Nothing is left to pause, so the call logs a message and changes nothing.
  audio->PauseAudio("Siren");
  EXPECT_EQ(Debug::Count("PauseAudio: Truck plays no looping audio named Siren."), 1);
  // After the step the destroyed child has left the holder, and the plain child count can be
  // compared.
  world.Step(kFrame);
  EXPECT_EQ(audio->AudioManagerObject()->GetTransform().ChildCount(), 1) << "only the engine loop is left";
  EXPECT_TRUE(LoopSource("Engine").IsPlaying());
}

TEST_F(AudioComponentTest, OneShotsByNameGoThroughTheMainSourceOrTheCamera) {
  audio->PlayAudio("Beep", false, 0.5f);
  // No entry has this name, so the call logs a message and the main source gets one play, the
  // Beep.
  audio->PlayAudio("Klaxon", false, 1.0f);
  ASSERT_EQ(mainSource->PlayLog().size(), 1u);
  EXPECT_EQ(mainSource->PlayLog()[0].clip, "Beep");
  EXPECT_EQ(mainSource->PlayLog()[0].kind, engine::AudioPlayKind::OneShot);
  EXPECT_FLOAT_EQ(mainSource->PlayLog()[0].volume, 0.5f);
  EXPECT_EQ(Debug::Count("PlayAudio: Truck has no conditional audio named Klaxon."), 1);

  // One second outlasts the horn's 0.5. Temporary sources share one name, so Find could otherwise
  // return the horn in place of the siren.
  world.Run(10, kFrame);  // the horn's temporary source is gone
  ASSERT_EQ(world.Find("One shot audio"), nullptr);
  audio->PlayAudioAtPoint("Siren");
  SceneObject* siren = world.Find("One shot audio");
  ASSERT_NE(siren, nullptr);
  EXPECT_EQ(siren->GetTransform().Position(), cameraPosition);
  EXPECT_FLOAT_EQ(siren->GetComponent<AudioSource>()->PlayLog().at(0).volume, 1.0f);
}

// These calls act on whatever the main source is playing, not on the loops of the holder. The
// volume set before the pause outlasts the resume.
TEST_F(AudioComponentTest, MainSourceOperations) {
  mainSource->clip = Clip("Radio", 10.0f);
  mainSource->Play();
  audio->ModifyMainSourceAudio(0.25f);
  audio->PauseMainSourceAudio();
  EXPECT_TRUE(mainSource->IsPaused());
  audio->ResumeMainSourceAudio();
  EXPECT_TRUE(mainSource->IsPlaying());
  EXPECT_EQ(mainSource->volume, 0.25f);
}

// The check after 0.4 seconds finds nothing and the one after 0.6 finds both sounds. Neither lies
// on 0.5 itself, where rounding of the summed frame times could decide the result.
TEST_F(AudioComponentTest, DelayedPlayWaitsGameTimeAndEndsWithTheComponent) {
  audio->PlayAudio("Beep", false, 1.0f, 0.5f);
  audio->PlayAudio("Siren", true, 1.0f, 0.5f);
  world.Run(4, kFrame);
  EXPECT_TRUE(mainSource->PlayLog().empty());
  EXPECT_TRUE(Loops("Siren").empty());
  world.Run(2, kFrame);
  EXPECT_EQ(mainSource->PlayLog().size(), 1u);
  EXPECT_TRUE(LoopSource("Siren").IsPlaying());

  audio->PlayAudio("Beep", false, 1.0f, 0.5f);
  // The component goes while a play is pending. From here on the audio pointer must not be used,
  // so the check reads the main source.
  world.DestroyImmediate(*audio);
  world.Run(10, kFrame);
  EXPECT_EQ(mainSource->PlayLog().size(), 1u) << "a pending play ends with its component";
}

TEST_F(AudioComponentTest, TheHolderAndItsLoopsGoWithTheEntity) {
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The holder
  // is no child of the truck, so it does not go merely by belonging to its hierarchy.
  const Ref<SceneObject> holder(audio->AudioManagerObject());
  const Ref<SceneObject> engineLoop(Loops("Engine").at(0));
  world.Destroy(*truck);
  world.Step(kFrame);
  EXPECT_FALSE(holder);
  EXPECT_FALSE(engineLoop);
}

}  // namespace
