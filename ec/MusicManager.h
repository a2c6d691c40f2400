#pragma once
// The level's background music from a list of tracks, on the audio source of
// its own object. Found by the level manager through the tag "MusicManager".

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class MusicManager final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<MusicManager>& fields);
  std::vector<std::shared_ptr<engine::AudioClip>> musicList;
  // Play the first track when the component starts.
  bool playOnAwake = true;

  // Plays track `idx`; out of range: an error, and the current track goes on.
  void Play(int idx);
  // Plays `clip`; none: an error, and the current track goes on.
  void Play(std::shared_ptr<engine::AudioClip> clip);
  void Stop();
  // A random track; nothing in the game calls it.
  void PlayRandom();

  const std::shared_ptr<engine::AudioClip>& CurrentClip() const { return currentClip_; }

  void Start() override;

 private:
  // Stores the clip and plays it from the beginning, even when it is already playing.
  void SetCurrentClip(std::shared_ptr<engine::AudioClip> clip);

  engine::Ref<engine::AudioSource> source_;
  std::shared_ptr<engine::AudioClip> currentClip_;
};
