#pragma once
// An entity's sounds. Perpetual ones start with the entity; conditional ones
// wait to be played by their clip's name. A looping sound gets an object of
// its own, "New Audio " + name, under the holder "<entity> Audio Manager", so
// that it can be paused, resumed, re-levelled and stopped by name; one-shots
// go through the entity's own audio source or play at the camera. Driven by
// level event lists.

#include "ec/AudioData.h"
#include "ec/EntityComponent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework::EC {

class AudioComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<AudioComponent>& fields);
  using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
  using AudioDictionary = std::map<std::string, AudioClipPtr, std::less<>>;

  // Editor data: the entity's sounds.
  std::vector<AudioData> audioDataOfThisEntity;

  AudioComponent() = default;
  // A copy takes the editor data only: it makes its own holder and sources.
  AudioComponent(const AudioComponent& other)
      : EntityComponent(other), audioDataOfThisEntity(other.audioDataOfThisEntity) {}

  // Not looping: a one-shot on the main source at `volume`. Looping: on the
  // looping source of the clip's name (the live one when there is one), from
  // its beginning, at `volume`.
  void PlayAudio(const AudioClipPtr& audioFile, bool isLooping, float volume);
  // The same for the conditional clip of that name.
  void PlayAudio(std::string_view audioName, bool isLooping, float volume);
  // The same after `startDelay` seconds of game time; pending plays end with the component.
  void PlayAudio(std::string audioName, bool isLooping, float volume, float startDelay);
  // Once, at full volume, at the main camera's position (the entity's without a camera).
  void PlayAudioAtPoint(const AudioClipPtr& audioFile);
  void PlayAudioAtPoint(std::string_view audioName);

  void ModifyMainSourceAudio(float newVolume);
  void PauseMainSourceAudio();
  void ResumeMainSourceAudio();

  // On the looping source of that name (of the clip's name).
  void ModifyVolume(std::string_view audioName, float newVolume);
  void ModifyVolume(const AudioClipPtr& audioFile, float newVolume);
  void PauseAudio(std::string_view audioName);
  void PauseAudio(const AudioClipPtr& audioFile);
  void ResumeAudio(std::string_view audioName);
  void ResumeAudio(const AudioClipPtr& audioFile);
  // Destroys that looping source's object.
  void StopAudio(std::string_view audioName);
  void StopAudio(const AudioClipPtr& audioFile);

  // The conditional clips by name, filled at start.
  const AudioDictionary& AudioDataDictionary() const { return audioDataDictionary; }
  // The holder of the looping sources; none before the start. Destroyed with the component.
  engine::SceneObject* AudioManagerObject() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnInit() override {}
  void OnUpdate(float) override {}

 private:
  void CreateAudioDictionary();
  engine::SceneObject& AudioManager();
  engine::AudioSource& LoopAudioInitialize(std::string_view audioName);
  // The live looping source of that name, else a new one.
  engine::AudioSource& LoopingSource(std::string_view audioName);
  engine::AudioSource* FindLoopingSource(std::string_view audioName, const char* operation) const;
  const AudioClipPtr* FindConditional(std::string_view audioName, const char* operation) const;
  engine::AudioSource* MainSource(const char* operation) const;
  static std::string ClipName(const AudioClipPtr& audioFile);
  engine::Routine DelayedPlay(std::string audioName, bool isLooping, float volume, float startDelay);

  AudioDictionary audioDataDictionary;
  engine::Ref<engine::SceneObject> thisAudioManager;
  engine::Ref<engine::AudioSource> entityAudioSource;
  engine::Ref<engine::Transform> cameraTransform;
};

}  // namespace GameFramework::EC
