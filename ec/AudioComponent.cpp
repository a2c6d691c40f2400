/*
 * Plays an entity's sounds by three routes: one-shots on its own audio source, one-shots at a
 * point in the world, and loops that each live on a child of a holder object. Start makes the
 * holder, then walks the configured sounds, starting the perpetual ones and filing the conditional
 * ones by clip name. Plays by name look in that dictionary, while volume, pause, resume and stop
 * search the holder's children, so they reach looping sounds only. A failed lookup by a caller's
 * request logs a warning that names the operation.
 */
#include "ec/AudioComponent.h"

#include "engine/presentation/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_FIELDS(AudioData, void);

AF_REGISTER_TYPE(AudioComponent, EntityComponent, "GameFramework.EC.AudioComponent");
AF_REGISTER_FIELDS(AudioComponent, EntityComponent);
// This form takes just a name, so the clip plays once at volume 1; a loop cannot be asked for
// through it.
AF_REGISTER_METHOD(
    AudioComponent, "PlayAudio",
    +[](AudioComponent& audio, const std::string& name) { audio.PlayAudio(std::string_view(name), false, 1.0f); });
AF_REGISTER_METHOD(
    AudioComponent, "StopAudio", +[](AudioComponent& audio, const std::string& name) { audio.StopAudio(name); });
AF_REGISTER_METHOD(AudioComponent, "PlayAudioAtPoint",
                   +[](AudioComponent& audio, const std::string& name) { audio.PlayAudioAtPoint(std::string_view(name)); });

namespace {
constexpr std::string_view kLoopingPrefix = "New Audio ";

// Compares without building the joined string. The length check makes prefix and name meet
// exactly: for "Rain" the 14 characters of "New Audio Rain" match, while "New Audio Heavy Rain" is
// refused although it starts and ends the same way.
bool IsLoopingSourceNamed(const engine::SceneObject& object, std::string_view audioName) {
  const std::string& name = object.Name();
  return name.size() == kLoopingPrefix.size() + audioName.size() && name.starts_with(kLoopingPrefix) &&
         name.ends_with(audioName);
}
}  // namespace

// The source and the camera's transform are looked up once and kept as Refs, so their users check
// for null on each use. A camera that becomes the main one later is not picked up.
void AudioComponent::Awake() {
  EntityComponent::Awake();
  entityAudioSource = GetComponent<engine::AudioSource>();
  if (engine::Camera* camera = engine::Camera::Main()) cameraTransform = camera->GetTransform();
}

void AudioComponent::Start() {
  EntityComponent::Start();
  // Called for its side effect: the holder exists from here on, even if no sound loops.
  AudioManager();
  CreateAudioDictionary();
}

void AudioComponent::OnDestroy() {
  // The holder and its looping sources go with the component rather than linger in the level.
  if (engine::SceneObject* holder = thisAudioManager.Get()) holder->GetWorld().Destroy(*holder);
  EntityComponent::OnDestroy();
}

void AudioComponent::CreateAudioDictionary() {
  audioDataDictionary.clear();
  for (AudioData& data : audioDataOfThisEntity) {
    if (!data.audioFile) {
      engine::Debug::LogWarning("An AudioData of " + Owner().Name() + " has no clip; it is skipped.");
      continue;
    }
    // The loop takes entries by reference, so this write lands in the component's own list.
    data.audioFileKey = data.audioFile->name;
    if (data.typeOfAudio == AudioType::Conditional) {
      // If two conditional clips share a name, the later entry wins. The looping flag is not read
      // here, because the caller chooses looping on each play.
      audioDataDictionary[data.audioFileKey] = data.audioFile;
    } else if (data.audioIsLooping) {
      // Two looping entries with the same clip name end up on one source, which keeps the later
      // clip.
      engine::AudioSource& source = LoopingSource(data.audioFileKey);
      source.clip = data.audioFile;
      source.Play();
    } else {
      PlayAudioAtPoint(data.audioFile);
    }
  }
}

engine::SceneObject* AudioComponent::AudioManagerObject() const { return thisAudioManager.Get(); }

// Makes the holder on demand, so a loop requested before Start still gets a parent. A holder that
// can be reached but is no longer live is replaced.
engine::SceneObject& AudioComponent::AudioManager() {
  if (engine::SceneObject* holder = thisAudioManager.Get(); holder && holder->IsLive()) return *holder;
  engine::SceneObject& holder = Owner().GetWorld().CreateObject(Owner().Name() + " Audio Manager");
  thisAudioManager = holder;
  return holder;
}

// The object's name is the only record of which sound it carries. IsLoopingSourceNamed finds it
// again by the same prefix and name, so the two must stay in step.
engine::AudioSource& AudioComponent::LoopAudioInitialize(std::string_view audioName) {
  engine::SceneObject& object = Owner().GetWorld().CreateObject(std::string(kLoopingPrefix) + std::string(audioName),
                                                                &AudioManager().GetTransform());
  auto& source = object.AddComponent<engine::AudioSource>();
  // Off because the callers assign the clip first and then call Play themselves.
  source.playOnAwake = false;
  source.loop = true;
  return source;
}

// The null operation keeps the search quiet, since finding nothing is a normal outcome here.
engine::AudioSource& AudioComponent::LoopingSource(std::string_view audioName) {
  // Reusing the live source keeps one loop per name, reachable by every by-name operation.
  if (engine::AudioSource* source = FindLoopingSource(audioName, nullptr)) return *source;
  return LoopAudioInitialize(audioName);
}

engine::AudioSource* AudioComponent::FindLoopingSource(std::string_view audioName, const char* operation) const {
  if (const engine::SceneObject* holder = thisAudioManager.Get()) {
    for (engine::Transform* child : holder->GetTransform().Children()) {
      const engine::SceneObject& object = child->Owner();
      // Passes over an object that is already destroyed but still listed as a child, so a looping
      // play right after StopAudio gets a new source and not the dying one.
      if (object.IsLive() && IsLoopingSourceNamed(object, audioName)) {
        if (auto* source = object.GetComponent<engine::AudioSource>()) return source;
      }
    }
  }
  if (operation) {
    engine::Debug::LogWarning(std::string(operation) + ": " + Owner().Name() + " plays no looping audio named " +
                              std::string(audioName) + ".");
  }
  return nullptr;
}

// Returns a pointer into the map, not a copy, so it holds only until the entry is removed or the
// dictionary is rebuilt; the callers use it at once. The map's transparent comparator lets a
// string_view be looked up without making a string.
const AudioComponent::AudioClipPtr* AudioComponent::FindConditional(std::string_view audioName,
                                                                    const char* operation) const {
  if (const auto found = audioDataDictionary.find(audioName); found != audioDataDictionary.end()) {
    return &found->second;
  }
  engine::Debug::LogWarning(std::string(operation) + ": " + Owner().Name() + " has no conditional audio named " +
                            std::string(audioName) + ".");
  return nullptr;
}

engine::AudioSource* AudioComponent::MainSource(const char* operation) const {
  if (engine::AudioSource* source = entityAudioSource.Get()) return source;
  engine::Debug::LogWarning(std::string(operation) + ": " + Owner().Name() + " has no AudioSource.");
  return nullptr;
}

// Lets the clip overloads below take a null pointer without dereferencing it.
std::string AudioComponent::ClipName(const AudioClipPtr& audioFile) { return audioFile ? audioFile->name : ""; }

void AudioComponent::PlayAudio(const AudioClipPtr& audioFile, bool isLooping, float volume) {
  if (!audioFile) {
    engine::Debug::LogWarning("PlayAudio: no clip given to " + Owner().Name() + ".");
    return;
  }
  if (!isLooping) {
    // The volume goes with this one shot; the source's own volume is not written.
    if (engine::AudioSource* source = MainSource("PlayAudio")) source->PlayOneShot(audioFile, volume);
    return;
  }
  // A name that is already looping keeps its one source: starting a clip at 1.0 and again at 0.5
  // leaves a single loop at 0.5, not two.
  engine::AudioSource& source = LoopingSource(audioFile->name);
  source.clip = audioFile;
  source.volume = volume;
  source.Play();
}

// A name that belongs only to a perpetual sound is not in the dictionary, so asking for it here
// just logs the warning.
void AudioComponent::PlayAudio(std::string_view audioName, bool isLooping, float volume) {
  if (const AudioClipPtr* clip = FindConditional(audioName, "PlayAudio")) PlayAudio(*clip, isLooping, volume);
}

// The name is taken by value and moved into the routine, which outlives this call; a view of the
// caller's string could dangle during the wait.
void AudioComponent::PlayAudio(std::string audioName, bool isLooping, float volume, float startDelay) {
  StartRoutine(DelayedPlay(std::move(audioName), isLooping, volume, startDelay));
}

engine::Routine AudioComponent::DelayedPlay(std::string audioName, bool isLooping, float volume, float startDelay) {
  co_await engine::Seconds(startDelay);
  // The lookup happens after the wait, so an unknown name is reported when the play is due and not
  // when it was requested.
  PlayAudio(std::string_view(audioName), isLooping, volume);
}

void AudioComponent::PlayAudioAtPoint(const AudioClipPtr& audioFile) {
  const engine::Transform* camera = cameraTransform.Get();
  // Read at the time of the call, so the sound is placed where the camera is now, not where it was
  // in Awake.
  const engine::Vector3 point = camera ? camera->Position() : GetTransform().Position();
  engine::AudioSource::PlayClipAtPoint(audioFile, point);
}

void AudioComponent::PlayAudioAtPoint(std::string_view audioName) {
  if (const AudioClipPtr* clip = FindConditional(audioName, "PlayAudioAtPoint")) PlayAudioAtPoint(*clip);
}

// Loops have sources of their own and keep their volume.
void AudioComponent::ModifyMainSourceAudio(float newVolume) {
  if (engine::AudioSource* source = MainSource("ModifyMainSourceAudio")) source->volume = newVolume;
}

void AudioComponent::PauseMainSourceAudio() {
  if (engine::AudioSource* source = MainSource("PauseMainSourceAudio")) source->Pause();
}

void AudioComponent::ResumeMainSourceAudio() {
  if (engine::AudioSource* source = MainSource("ResumeMainSourceAudio")) source->UnPause();
}

void AudioComponent::ModifyVolume(std::string_view audioName, float newVolume) {
  if (engine::AudioSource* source = FindLoopingSource(audioName, "ModifyVolume")) source->volume = newVolume;
}

// The clip overloads match by name, not by pointer, so a different clip with the same name
// addresses the same loop.
void AudioComponent::ModifyVolume(const AudioClipPtr& audioFile, float newVolume) {
  ModifyVolume(ClipName(audioFile), newVolume);
}

void AudioComponent::PauseAudio(std::string_view audioName) {
  if (engine::AudioSource* source = FindLoopingSource(audioName, "PauseAudio")) source->Pause();
}

void AudioComponent::PauseAudio(const AudioClipPtr& audioFile) { PauseAudio(ClipName(audioFile)); }

void AudioComponent::ResumeAudio(std::string_view audioName) {
  if (engine::AudioSource* source = FindLoopingSource(audioName, "ResumeAudio")) source->UnPause();
}

void AudioComponent::ResumeAudio(const AudioClipPtr& audioFile) { ResumeAudio(ClipName(audioFile)); }

void AudioComponent::StopAudio(std::string_view audioName) {
  if (engine::AudioSource* source = FindLoopingSource(audioName, "StopAudio")) {
    source->Stop();
    // The whole object goes, as it exists for this one loop. The next looping play of the name
    // builds a new source, whereas PauseAudio keeps the old one for ResumeAudio.
    source->Owner().GetWorld().Destroy(source->Owner());
  }
}

void AudioComponent::StopAudio(const AudioClipPtr& audioFile) { StopAudio(ClipName(audioFile)); }

void AudioData::DeclareFields(engine::FieldDeclaration<AudioData>& fields) {
  fields.Add("audioFile", &AudioData::audioFile);
  fields.Add("typeOfAudio", &AudioData::typeOfAudio);
  fields.Add("audioFileKey", &AudioData::audioFileKey);
  // Shown for perpetual sounds only, the one type for which CreateAudioDictionary reads the flag.
  fields.Add("audioIsLooping", &AudioData::audioIsLooping).ShowWhen("typeOfAudio", AudioType::Perpetual);
}

void AudioComponent::DeclareFields(engine::FieldDeclaration<AudioComponent>& fields) {
  fields.Add("audioDataOfThisEntity", &AudioComponent::audioDataOfThisEntity);
}

}  // namespace GameFramework::EC
