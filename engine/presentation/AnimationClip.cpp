/*
 * Registers the clip type and declares its name and length as fields, the length ranged from 0 to
 * 1e6.
 */
#include "engine/presentation/AnimationClip.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(AnimationClip, void, "Engine.AnimationClip");
AF_REGISTER_FIELDS(AnimationClip, void);

void AnimationClip::DeclareFields(FieldDeclaration<AnimationClip>& fields) {
  fields.Add("name", &AnimationClip::name);
  fields.Add("length", &AnimationClip::length).Range(0.0, 1e6);
}

}  // namespace engine
