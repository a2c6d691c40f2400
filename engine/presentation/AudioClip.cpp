/*
 * Registers the sound type and declares its name and length, the length ranged from 0 to 1e6.
 */
#include "engine/presentation/AudioClip.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(AudioClip, void, "Engine.AudioClip");
AF_REGISTER_FIELDS(AudioClip, void);

void AudioClip::DeclareFields(FieldDeclaration<AudioClip>& fields) {
  fields.Add("name", &AudioClip::name);
  fields.Add("length", &AudioClip::length).Range(0.0, 1e6);
}

}  // namespace engine
