/*
 * Forwards a component's requests to its owner object and to that object's world, which holds the
 * routine scheduler. The owner and type pointers start out null, so these methods need a component
 * that is already attached and cannot serve its constructor.
 */
#include "engine/scene/Component.h"

#include "engine/core/MethodRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace engine {

// What level data most often switches.
AF_REGISTER_METHOD(Component, "SetEnabled", &Component::SetEnabled);

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }

std::string Component::TypeName() const {
  if (const TypeInfo* info = TypeRegistry::Find(type_->key)) return info->fullName;
  return type_->info->name();
}

std::string Component::ToString() const { return Name() + " (" + TypeName() + ")"; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is not written here: the world gets the request while enabled_ still holds the old
  // value.
  WorldInternals::SetComponentEnabled(owner_->GetWorld(), *this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { owner_->GetWorld().Routines().StopAll(*this); }

}  // namespace engine
