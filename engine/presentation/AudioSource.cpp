/*
 * Simulates playback by counting time. The main clip and a list of one-shot voices run side by
 * side under one paused flag. Play and PlayOneShot start them and log the request, and Update
 * advances both by the frame time scaled by pitch and drops what has finished. A source made by
 * PlayClipAtPoint then destroys its own object.
 */
#include "engine/presentation/AudioSource.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(AudioSource, Component, "Engine.AudioSource");
AF_REGISTER_FIELDS(AudioSource, Component);

// Copies the settings only: the new source does not take over playback, the log or
// destroyWhenDone_.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

bool AudioSource::CanPlay(const char* operation) const {
  // Checked on the object rather than the enable hook, so that level code may
  // start a source inside an activation batch.
  if (Enabled() && Owner().ActiveInHierarchy()) return true;
  Debug::LogWarning(std::string(operation) + ": can not play a disabled audio source (" + Name() + ").");
  return false;
}

// Restarts a clip already playing. Clearing the pause also lets held one-shots run on.
void AudioSource::Play() {
  if (!clip || !CanPlay("AudioSource.Play")) return;
  time_ = 0.0f;
  clipPlaying_ = true;
  paused_ = false;
  Record(clip->name, AudioPlayKind::Play, volume);
}

void AudioSource::Stop() {
  clipPlaying_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source must not become paused: PlayOneShot does not clear the flag, so a later
  // one-shot would start frozen.
  if (IsPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::IsPlaying() const { return !paused_ && (clipPlaying_ || !oneShots_.empty()); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogError("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!CanPlay("AudioSource.PlayOneShot")) return;
  // Only the length is kept, so the voice does not depend on the clip afterwards.
  oneShots_.push_back({oneShot->length});
  Record(oneShot->name, AudioPlayKind::OneShot, volume * volumeScale);
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogError("AudioSource.SetTime: the position must be a finite number of seconds.");
    return;
  }
  // Without a clip the upper bound is 0; 12 seconds on a 10-second clip becomes 10.
  time_ = Clamp(seconds, 0.0f, clip ? clip->length : 0.0f);
}

void AudioSource::Record(const std::string& clipName, AudioPlayKind kind, float effectiveVolume) {
  if (playLog_.size() == kPlayLogLimit) playLog_.erase(playLog_.begin());
  playLog_.push_back({clipName, kind, effectiveVolume});
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                          float volume) {
  if (!clip) {
    Debug::LogError("PlayClipAtPoint was called with a null AudioClip.");
    return nullptr;
  }
  SceneObject& object = World::Current().CreateObject("One shot audio");
  object.GetTransform().SetPosition(position);
  auto& source = object.AddComponent<AudioSource>();
  // Keeps an Awake that runs after this from starting and logging the clip a second time.
  source.playOnAwake = false;
  source.clip = clip;
  source.volume = volume;
  source.destroyWhenDone_ = true;
  source.Play();
  return &source;
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  // IsPlaying is false while paused, so without this return the check at the end would destroy a
  // paused one-shot object.
  if (paused_ || (!clipPlaying_ && oneShots_.empty())) return;
  const float rate = pitch > 0.0f ? pitch : 0.0f;  // also turns NaN into a freeze
  const float delta = ::engine::Time::DeltaTime() * rate;
  AdvanceClip(delta);
  AdvanceOneShots(delta);
  if (destroyWhenDone_ && !IsPlaying()) Owner().GetWorld().Destroy(Owner());
}

void AudioSource::AdvanceClip(float delta) {
  if (!clipPlaying_) return;
  const float length = clip ? clip->length : 0.0f;
  time_ += delta;
  if (time_ < length) return;
  if (loop && clip) {
    // Keeps the overshoot: at length 2, a time of 4.5 continues at 0.5. A zero length is handled
    // apart because fmod would give NaN.
    time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
    return;
  }
  clipPlaying_ = false;
  time_ = 0.0f;
}

// A 1-second voice at pitch 2 lasts half a second.
void AudioSource::AdvanceOneShots(float delta) {
  for (OneShotVoice& voice : oneShots_) voice.remaining -= delta;
  std::erase_if(oneShots_, [](const OneShotVoice& voice) { return voice.remaining <= 0.0f; });
}

// Playback position and pause state are not declared as fields.
void AudioSource::DeclareFields(FieldDeclaration<AudioSource>& fields) {
  fields.Add("clip", &AudioSource::clip);
  fields.Add("volume", &AudioSource::volume).Range(0.0, 1.0);
  fields.Add("pitch", &AudioSource::pitch).Range(-3.0, 3.0);
  fields.Add("loop", &AudioSource::loop);
  fields.Add("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
