/*
 * Makes a lying prop bob and turn, and hands it over to an attachment point while it is equipped.
 * The isEquipped flag divides the two states: Update moves the prop only while it is false. Using
 * and unusing just raise events for others to act on. Separately, a collision with an entity
 * spawns a short-lived particle effect at the point of contact.
 */
#include "ec/Prop.h"

#include "ec/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(Prop, engine::Component, "GameFramework.EC.Prop");
AF_REGISTER_FIELDS(Prop, engine::Component);

void Prop::Awake() {
  const engine::Transform& transform = GetTransform();
  // Taken once: initY stays the centre of the bobbing for good, and the starting angles are
  // applied again when the prop is equipped.
  initY = transform.Position().y;
  initEulerRot = transform.EulerAngles();
}

void Prop::Update() {
  if (isEquipped) return;
  const float dt = engine::Time::DeltaTime();
  Bob(dt);
  Turn(dt);
}

void Prop::Bob(float dt) {
  engine::Transform& transform = GetTransform();
  engine::Vector3 position = transform.Position();
  const float low = initY - bobAmount;
  const float high = initY + bobAmount;
  // With initY 2 and bobAmount 0.5 the band is 1.5 to 2.5. A step may overshoot to 2.52; the next
  // update then only puts it back at 2.5 and flips the direction. Without the clamp the prop would
  // stay outside, flipping on each update and never moving.
  if (position.y >= low && position.y <= high) {
    position.y += (bobDirection ? bobSpeed : -bobSpeed) * dt;
  } else {
    // Back onto the nearer edge of the band, and the other way.
    position.y = engine::Clamp(position.y, low, high);
    bobDirection = !bobDirection;
  }
  transform.SetPosition(position);
}

void Prop::Turn(float dt) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 euler = transform.EulerAngles();
  // The target is set anew from the current rotation, so the turn never arrives and goes on
  // steadily. With rotationAmount 10, rotationSpeed 1 and a dt of 0.02, one update turns about 0.2
  // degrees.
  const engine::Quaternion target = engine::Quat::Euler(euler.x, euler.y + rotationAmount, euler.z);
  transform.SetRotation(engine::Quat::Lerp(transform.Rotation(), target, rotationSpeed * dt));
}

bool Prop::GetEquipped(engine::SceneObject* attachmentTo) {
  // Checked before anything changes, so a failed equip leaves the prop lying as it was.
  if (!attachmentTo) {
    engine::Debug::LogError(
        "Tried to equip prop, but attachment location is invalid!! In Equip(Entity, SceneObject) in Prop.");
    return false;
  }
  // Stops Bob and Turn, which would otherwise pull the prop away from its attachment.
  isEquipped = true;
  engine::Transform& transform = GetTransform();
  engine::Transform& attachment = attachmentTo->GetTransform();
  transform.SetPositionAndRotation(attachment.Position() + equipOffset, engine::Quat::Identity);
  transform.SetParent(&attachment, true);
  // Must follow SetParent, because the starting angles are now meant relative to the attachment.
  // It replaces the identity rotation set above.
  transform.SetLocalRotation(engine::Quat::Euler(initEulerRot));
  return true;
}

void Prop::GetUnequipped() {
  GetTransform().SetParent(nullptr, true);
  isEquipped = false;
}

void Prop::OnUse() {
  onUseProp.Raise();
  // With immediateUnuse, one use raises both events in a row, so no separate OnUnuse call is
  // needed.
  if (immediateUnuse) onUnuseProp.Raise();
}

void Prop::OnUnuse() { onUnuseProp.Raise(); }

void Prop::OnCollisionEnter(const engine::Collision& collision) {
  const engine::ParticleSystem* impact = impactParticleSystemTemplate.Get();
  if (!impact || !collision.collider) return;
  const engine::SceneObject& other = collision.collider->Owner();
  // Only hits on an object that itself carries an Entity show the effect; floors and walls without
  // one don't.
  if (!other.IsLive() || !other.GetComponent<Entity>()) return;
  // A collision may carry no contact points; the prop's own position then stands in.
  const engine::Vector3 point =
      collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
  engine::World& world = Owner().GetWorld();
  engine::SceneObject& instance = world.Instantiate(impact->Owner(), point, engine::Quat::Identity);
  // One object per hit would pile up: each goes once its last particle can have died.
  const engine::ParticleMainModule& settings = impact->main;
  // For example, no delay, a duration of 1 and a lifetime of 2 give 3 seconds: a particle emitted
  // at the very end of the first second lives until then.
  world.Destroy(instance, settings.startDelay + settings.duration + settings.startLifetime);
}

void Prop::DeclareFields(engine::FieldDeclaration<Prop>& fields) {
  fields.Add("bobAmount", &Prop::bobAmount);
  fields.Add("bobSpeed", &Prop::bobSpeed);
  fields.Add("rotationAmount", &Prop::rotationAmount);
  fields.Add("rotationSpeed", &Prop::rotationSpeed);
  fields.Add("equipOffset", &Prop::equipOffset);
  fields.Add("propUseClip", &Prop::propUseClip);
  fields.Add("propDamageClip", &Prop::propDamageClip);
  fields.Add("impactParticleSystemTemplate", &Prop::impactParticleSystemTemplate);
  fields.Add("immediateUnuse", &Prop::immediateUnuse);
}

}  // namespace GameFramework::EC
