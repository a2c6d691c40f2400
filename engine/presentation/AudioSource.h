#pragma once
// A sound player without output: it keeps the playback state that gameplay
// drives (clip, position, pause, one-shots) and advances it with game time,
// so a clip ends by itself after length / pitch seconds unless it loops.
// Every start is recorded in PlayLog() for tests to read.

#include "engine/presentation/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioPlayKind : std::uint8_t { Play, OneShot };

// One recorded start. `volume` is the effective volume (source volume times the one-shot's scale).
struct AudioPlayRecord {
  std::string clip;
  AudioPlayKind kind = AudioPlayKind::Play;
  float volume = 1.0f;
};

class AudioSource final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<AudioSource>& fields);
  // The log keeps the most recent starts only, so a long run cannot grow it without bound.
  static constexpr std::size_t kPlayLogLimit = 256;

  std::shared_ptr<AudioClip> clip;  // none: Play does nothing
  float volume = 1.0f;              // 0 to 1
  float pitch = 1.0f;               // playback rate; 0 or less freezes playback
  bool loop = false;
  bool playOnAwake = true;  // play `clip` when the component is created

  AudioSource() = default;
  // A copy takes the settings, not the playback state or the log.
  AudioSource(const AudioSource& other);

  // Plays `clip` from its beginning (also when already playing or paused).
  void Play();
  // Ends the clip and every one-shot; the position goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause continues them.
  void Pause();
  void UnPause();
  // The clip or a one-shot is sounding (not paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Plays `oneShot` once over whatever the source plays, without touching `clip`.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

  // Position in `clip`, seconds.
  float Time() const { return time_; }
  void SetTime(float seconds);

  const std::vector<AudioPlayRecord>& PlayLog() const { return playLog_; }
  void ClearPlayLog() { playLog_.clear(); }

  // Plays `clip` once at `position` on a new object ("One shot audio") that is
  // destroyed when the clip ends. Returns that source, or none without a clip.
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                      float volume = 1.0f);

  void Awake() override;
  void Update() override;
  UpdatePhase Phases() const override { return UpdatePhase::Frame; }

 private:
  struct OneShotVoice {
    float remaining = 0.0f;  // seconds at pitch 1
  };

  bool CanPlay(const char* operation) const;
  void Record(const std::string& clipName, AudioPlayKind kind, float effectiveVolume);
  void AdvanceClip(float delta);
  void AdvanceOneShots(float delta);

  std::vector<OneShotVoice> oneShots_;
  std::vector<AudioPlayRecord> playLog_;
  float time_ = 0.0f;
  bool clipPlaying_ = false;
  bool paused_ = false;
  bool destroyWhenDone_ = false;  // the temporary object of PlayClipAtPoint
};

}  // namespace engine
