/*
 * Plays one clip at a time through the audio source on the same object. Both Play overloads and
 * PlayRandom check their input and then meet in SetCurrentClip, which records the clip and
 * restarts the source. Start must run first, since it finds that source.
 */
#include "ec/MusicManager.h"

#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>
#include <utility>

AF_REGISTER_TYPE(MusicManager, engine::Component, "MusicManager");
AF_REGISTER_FIELDS(MusicManager, engine::Component);

void MusicManager::Start() {
  source_ = GetComponent<engine::AudioSource>();
  if (playOnAwake && !musicList.empty()) SetCurrentClip(musicList.front());
}

void MusicManager::Play(int idx) {
  // Negative values are refused before the cast to an unsigned index, which would turn them into
  // huge ones.
  if (idx < 0 || idx >= static_cast<int>(musicList.size())) {
    engine::Debug::LogError("Music list doesn't contain index " + std::to_string(idx) + ".");
    return;
  }
  SetCurrentClip(musicList[static_cast<std::size_t>(idx)]);
}

void MusicManager::Play(std::shared_ptr<engine::AudioClip> clip) {
  if (!clip) {
    engine::Debug::LogError("Invalid music given to play.");
    return;
  }
  SetCurrentClip(std::move(clip));
}

void MusicManager::Stop() {
  // Only the source is stopped; CurrentClip still returns the last clip.
  if (engine::AudioSource* source = source_.Get()) source->Stop();
}

void MusicManager::PlayRandom() {
  if (musicList.empty()) {
    engine::Debug::LogError("No music to play!");
    return;
  }
  SetCurrentClip(musicList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(musicList.size())))]);
}

void MusicManager::SetCurrentClip(std::shared_ptr<engine::AudioClip> clip) {
  // Recorded even without an audio source, so CurrentClip then names a clip that isn't sounding.
  currentClip_ = std::move(clip);
  engine::AudioSource* source = source_.Get();
  if (!source) return;
  source->clip = currentClip_;
  source->Play();
}

void MusicManager::DeclareFields(engine::FieldDeclaration<MusicManager>& fields) {
  fields.Add("musicList", &MusicManager::musicList);
  fields.Add("playOnAwake", &MusicManager::playOnAwake);
}
