/*
 * Plays and controls an entity's particle effects. Awake builds a dictionary from object name to
 * effect and hides each registered effect. Calls by name pass through FindEffect, which warns and
 * yields null on a miss, while calls by reference skip the dictionary; both then share Pause, Stop
 * and ResetOrContinue. Effects attached without a parent go under a default parent that is made on
 * demand and destroyed with the component.
 */
#include "ec/VFXComponent.h"

#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_FIELDS(VFXData, void);

AF_REGISTER_TYPE(VFXComponent, EntityComponent, "GameFramework.EC.VFXComponent");
AF_REGISTER_FIELDS(VFXComponent, EntityComponent);
// The lambda picks one PlayVFX overload and its defaults: children play too, and a paused effect
// continues. The plus sign turns it into a plain function pointer.
AF_REGISTER_METHOD(
    VFXComponent, "PlayVFX", +[](VFXComponent& effects, const std::string& name) { effects.PlayVFX(name); });
AF_REGISTER_METHOD(
    VFXComponent, "StopVFX", +[](VFXComponent& effects, const std::string& name) { effects.StopVFX(name); });

namespace {
engine::ParticleSystem* RootSystem(engine::SceneObject& vFX) { return vFX.GetComponent<engine::ParticleSystem>(); }
}  // namespace

void VFXComponent::Awake() {
  EntityComponent::Awake();
  CreateVFXDictionary();
}

void VFXComponent::OnDestroy() {
  // Null unless some AttachObject call came without a parent, in which case there is an object to
  // destroy.
  if (engine::SceneObject* parent = defaultParent.Get()) parent->GetWorld().Destroy(*parent);
  EntityComponent::OnDestroy();
}

void VFXComponent::CreateVFXDictionary() {
  vFXDataDictionary.clear();
  for (VFXData& data : vFXDataOfThisEntity) {
    engine::SceneObject* vFX = data.vFXFile.Get();
    // An entry without an object or without a particle system at its root is passed over: it is
    // not hidden here and cannot be found by name.
    if (!vFX || !RootSystem(*vFX)) continue;
    data.vFXKey = vFX->Name();
    // The key is the name at this moment, so a later rename does not change the lookup. Of two
    // effects both named "Smoke", the later entry replaces the earlier one, yet both are hidden.
    vFXDataDictionary[data.vFXKey] = *vFX;
    vFX->SetActive(false);
  }
}

// An unknown name and an effect destroyed since registration end alike, in a warning and null, so
// callers need only return. The map's std::less<> lets the string_view be looked up without
// building a string.
engine::SceneObject* VFXComponent::FindEffect(std::string_view vFXName) const {
  if (const auto found = vFXDataDictionary.find(vFXName); found != vFXDataDictionary.end()) {
    if (engine::SceneObject* vFX = found->second.Get(); vFX && vFX->IsLive()) return vFX;
  }
  engine::Debug::LogWarning("The entity " + Owner().Name() + " has no effect named " + std::string(vFXName) + ".");
  return nullptr;
}

// Prepares a system for the Play that follows. The zero-length simulation rewinds it; a paused
// system skips that unless forced, so Play picks up where it stopped.
void VFXComponent::ResetOrContinue(engine::ParticleSystem& system, bool force) {
  if (system.IsPaused() && !force) return;
  system.Simulate(0.0f, true, true);
}

void VFXComponent::PlayEffect(std::string_view vFXName, bool playWithChildren, bool force,
                              std::optional<float> startingVelocity) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  // Undoes the hiding done at registration or by an earlier stop, and has to come before the
  // system is played.
  vFX->SetActive(true);
  engine::ParticleSystem* system = RootSystem(*vFX);
  if (!system) return;
  ResetOrContinue(*system, force);
  // Set before Play so that the new particles get it. Nothing here puts the old speed back, so
  // later plays without a velocity keep this one.
  if (startingVelocity) system->main.startSpeed = *startingVelocity;
  system->Play(playWithChildren);
}

void VFXComponent::PlayVFX(std::string_view vFXName, bool playWithChildren, bool shouldResetDespitePauseEarlier) {
  PlayEffect(vFXName, playWithChildren, shouldResetDespitePauseEarlier, std::nullopt);
}

void VFXComponent::PlayVFX(std::string_view vFXName, bool playWithChildren, bool shouldResetDespitePauseEarlier,
                           float startingVelocity) {
  PlayEffect(vFXName, playWithChildren, shouldResetDespitePauseEarlier, startingVelocity);
}

// Returns references instead of raw pointers because callers activate, stop or hide objects while
// walking the list; they test each reference again before use.
std::vector<engine::Ref<engine::ParticleSystem>> VFXComponent::HierarchySystems(engine::SceneObject& vFX) {
  std::vector<engine::Ref<engine::ParticleSystem>> systems;
  for (engine::ParticleSystem* system : vFX.GetComponentsInChildren<engine::ParticleSystem>()) {
    systems.emplace_back(system);
  }
  return systems;
}

void VFXComponent::PlayOnlyChildrenVFX(std::string_view vFXName, bool shouldResetDespitePauseEarlier) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  vFX->SetActive(true);
  // Gathered once the effect is active: a hidden effect would show no systems at all.
  const auto systems = HierarchySystems(*vFX);
  // The false leaves the systems below the root alone; they are handled one by one in the loop.
  if (engine::ParticleSystem* root = RootSystem(*vFX)) root->Stop(false);
  for (const auto& ref : systems) {
    engine::ParticleSystem* system = ref.Get();
    if (!system) continue;
    // A nested object may have been switched off by itself, by PauseOnlyChildrenVFX or
    // StopOnlyChildrenVFX, and activating the effect's root does not switch it on again.
    system->Owner().SetActive(true);
    ResetOrContinue(*system, shouldResetDespitePauseEarlier);
    system->Play(true);
  }
}

// Hides the object only on request and even if it has no particle system, whereas Stop hides it in
// every case.
void VFXComponent::Pause(engine::SceneObject& vFX, bool shouldDeactivate) {
  if (engine::ParticleSystem* system = RootSystem(vFX)) system->Pause(true);
  if (shouldDeactivate) vFX.SetActive(false);
}

void VFXComponent::Stop(engine::SceneObject& vFX) {
  if (engine::ParticleSystem* system = RootSystem(vFX)) system->Stop(true);
  vFX.SetActive(false);
}

void VFXComponent::PauseVFX(std::string_view vFXName, bool shouldDeactivate) {
  if (engine::SceneObject* vFX = FindEffect(vFXName)) Pause(*vFX, shouldDeactivate);
}

void VFXComponent::PauseOnlyChildrenVFX(std::string_view vFXName, bool shouldDeactivate) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  // The list is complete before the first Pause, so hiding one object cannot drop others from it.
  // Unlike PlayOnlyChildrenVFX, this does not activate the effect first, so a hidden effect yields
  // no systems and nothing happens.
  for (const auto& ref : HierarchySystems(*vFX)) {
    if (engine::ParticleSystem* system = ref.Get()) Pause(system->Owner(), shouldDeactivate);
  }
}

void VFXComponent::StopVFX(std::string_view vFXName) {
  if (engine::SceneObject* vFX = FindEffect(vFXName)) Stop(*vFX);
}

void VFXComponent::StopOnlyChildrenVFX(std::string_view vFXName) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  for (const auto& ref : HierarchySystems(*vFX)) {
    if (engine::ParticleSystem* system = ref.Get()) Stop(system->Owner());
  }
}

void VFXComponent::SetTransform(std::string_view vFXName, engine::SceneObject* transformSetter, bool setPosition,
                                bool setRotation) {
  // Tested before the name, so a missing setter is logged as an error even when the effect is
  // unknown too.
  if (!transformSetter) {
    engine::Debug::LogError("Cannot keep transformSetter as null: " + ToString());
    return;
  }
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  const engine::Transform& setter = transformSetter->GetTransform();
  engine::Transform& effect = vFX->GetTransform();
  if (setPosition) effect.SetPosition(setter.Position());
  if (setRotation) effect.SetRotation(engine::Quat::Euler(setter.EulerAngles()));
}

engine::SceneObject& VFXComponent::DefaultParentObject() {
  // One per component, made on first need and reused, so repeated attaches add no objects.
  if (engine::SceneObject* parent = defaultParent.Get(); parent && parent->IsLive()) return *parent;
  // Reached on the first need, or again if the earlier parent has been destroyed in the meantime.
  engine::SceneObject& parent = Owner().GetWorld().CreateObject("VFX Default Parent");
  defaultParent = parent;
  return parent;
}

void VFXComponent::AttachObject(std::string_view vFXName, engine::SceneObject* parentToBe,
                                const engine::Vector3& relativePositionOffset,
                                const engine::Vector3& relativeRotationOffset) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  engine::SceneObject& parent = parentToBe ? *parentToBe : DefaultParentObject();
  engine::Transform& effect = vFX->GetTransform();
  // The parent is changed first because the two local offsets below are measured from it; set
  // earlier, they would refer to the old parent.
  effect.SetParent(&parent.GetTransform(), true);
  effect.SetLocalPosition(relativePositionOffset);
  effect.SetLocalEulerAngles(relativeRotationOffset);
}

// Once detached, an effect that sat under the default parent is no longer destroyed along with it.
void VFXComponent::DetachObject(std::string_view vFXName) {
  if (engine::SceneObject* vFX = FindEffect(vFXName)) vFX->GetTransform().SetParent(nullptr, true);
}

void VFXComponent::PlayVFXWithNewInformation(std::string_view vFXName, float duration, bool looping,
                                             float startLifetime) {
  engine::SceneObject* vFX = FindEffect(vFXName);
  if (!vFX) return;
  vFX->SetActive(true);
  engine::ParticleSystem* system = RootSystem(*vFX);
  if (!system) return;
  // A running system is stopped and its particles cleared before the settings change, so that none
  // from the old run mix with the new one.
  if (system->IsPlaying() || system->IsEmitting()) {
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  system->main.duration = duration;
  system->main.looping = looping;
  system->main.startLifetime = startLifetime;
  system->Play(true);
}

// Switches between effects that share a parent. The parent is activated, since a child cannot show
// under an inactive one, its own system is stopped, the children are hidden, and then the chosen
// effect is played. An effect without a parent is simply played.
void VFXComponent::PlayVFXWithReference(engine::SceneObject& vFX, bool shouldResetDespitePauseEarlier) {
  if (engine::Transform* parentTransform = vFX.GetTransform().Parent()) {
    engine::SceneObject& parent = parentTransform->Owner();
    parent.SetActive(true);
    if (engine::ParticleSystem* parentSystem = RootSystem(parent)) parentSystem->Stop(false);
    // A copy of the list: deactivation hooks may re-parent or destroy.
    const std::vector<engine::Transform*> siblings = parentTransform->Children();
    for (engine::Transform* sibling : siblings) {
      if (sibling->Owner().IsLive()) sibling->Owner().SetActive(false);
    }
  }
  // Must follow the loop above, which hides vFX too, as it is one of its parent's children.
  vFX.SetActive(true);
  engine::ParticleSystem* system = RootSystem(vFX);
  if (!system) return;
  ResetOrContinue(*system, shouldResetDespitePauseEarlier);
  system->Play(true);
}

void VFXComponent::PauseVFXWithReference(engine::SceneObject& vFX, bool shouldDeactivate) {
  Pause(vFX, shouldDeactivate);
}

void VFXComponent::StopVFXWithReference(engine::SceneObject& vFX) { Stop(vFX); }

void VFXData::DeclareFields(engine::FieldDeclaration<VFXData>& fields) {
  fields.Add("vFXFile", &VFXData::vFXFile);
  // For a registered effect the loaded key lasts only until CreateVFXDictionary overwrites it.
  fields.Add("vFXKey", &VFXData::vFXKey);
}

// Only the editor list is declared; the dictionary is rebuilt from it in Awake.
void VFXComponent::DeclareFields(engine::FieldDeclaration<VFXComponent>& fields) {
  fields.Add("vFXDataOfThisEntity", &VFXComponent::vFXDataOfThisEntity);
}

}  // namespace GameFramework::EC
