/*
 * Looks the player up once at the start, then each frame works out an ideal place and view from
 * the player's heading and moves the camera part of the way there. Without a player at the start
 * the target stays empty and the camera keeps still.
 */
#include "demo/FollowCamera.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"

#include <cmath>

namespace demo {

AF_REGISTER_TYPE(FollowCamera, engine::Component, "Demo.FollowCamera");
AF_REGISTER_FIELDS(FollowCamera, engine::Component);

void FollowCamera::Start() {
  engine::SceneObject* player = Owner().GetWorld().FindWithTag("Player");
  if (!player) {
    engine::Debug::LogWarning(Owner().Name() + " finds no player to follow.");
    return;
  }
  target_ = player->GetTransform();
}

void FollowCamera::LateUpdate() {
  const engine::Transform* target = target_.Get();
  if (!target) return;
  // Only the heading: the camera keeps its own pitch whatever the player's body does.
  const engine::Vector3 forward = engine::Vec3::ProjectOnPlane(target->Forward(), engine::Vec3::Up);
  // The flattened forward gives a rotation about the vertical alone, so a leaning player does not
  // tilt the offset.
  const engine::Quaternion heading = engine::Quat::LookRotation(forward);
  const engine::Vector3 place = target->Position() + heading * offset;
  // The pitch is applied within the heading, so the camera looks down along the way the player
  // faces.
  const engine::Quaternion look = heading * engine::Quat::Euler(pitch, 0.0f, 0.0f);
  // Frame-rate independent easing: the same share of the gap closes per second.
  const float share = 1.0f - std::exp(-catchUpRate * engine::Time::DeltaTime());
  // At 60 frames per second and the default rate of 6, share is 1 - exp(-0.1), about 0.095 of the
  // gap.
  engine::Transform& own = GetTransform();
  own.SetPositionAndRotation(engine::Vec3::Lerp(own.Position(), place, share),
                             engine::Quat::Slerp(own.Rotation(), look, share));
}

void FollowCamera::DeclareFields(engine::FieldDeclaration<FollowCamera>& fields) {
  fields.Add("offset", &FollowCamera::offset);
  fields.Add("pitch", &FollowCamera::pitch);
  fields.Add("catchUpRate", &FollowCamera::catchUpRate);
}

}  // namespace demo
