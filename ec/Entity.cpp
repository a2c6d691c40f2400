/*
 * Keeps an index from exact component class to the component of that class on the same object.
 * Awake builds it from nothing; Start adds what was attached since and then initialises the live
 * components in their order on the object. The lookup and add templates in the header read and
 * extend the same list through Find and Store, and call the Log methods here when a request can't
 * be met.
 */
#include "ec/Entity.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

namespace GameFramework::EC {

AF_REGISTER_TYPE(Entity, engine::Component, "GameFramework.EC.Entity");
AF_REGISTER_NO_FIELDS(Entity, engine::Component);

namespace {
std::string ShortName(engine::TypeKey type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
  return info ? info->shortName : std::string("(unregistered class)");
}
}  // namespace

void Entity::Awake() {
  entityComponents.clear();
  for (engine::Component* component : Owner().Components()) {
    auto* entityComponent = dynamic_cast<EntityComponent*>(component);
    if (!entityComponent || entityComponent->State() == engine::ObjectState::Destroyed) continue;
    const engine::TypeKey type = entityComponent->Type().key;
    if (Find(type)) {
      engine::Debug::LogError("The entity " + Owner().Name() + " holds more than one " + ShortName(type) +
                              "; only the first is registered.");
      continue;
    }
    Store(type, *entityComponent);
  }
}

void Entity::Start() {
  // The live list, not the map: a component's OnInit may already look up any
  // sibling, initialised or not. Components attached after creation (an object
  // built outside an activation batch) are registered here too.
  std::vector<engine::Ref<EntityComponent>> components;
  for (engine::Component* component : Owner().Components()) {
    auto* entityComponent = dynamic_cast<EntityComponent*>(component);
    if (!entityComponent || !entityComponent->IsLive()) continue;
    components.emplace_back(entityComponent);
    // A second live component of an already indexed class is not stored, yet it stays in the local
    // list and is initialised like the others.
    if (!Find(entityComponent->Type().key)) Store(entityComponent->Type().key, *entityComponent);
  }
  // OnInit may destroy a component later in the list, so each one is resolved and checked again
  // just before its turn.
  for (const engine::Ref<EntityComponent>& ref : components) {
    if (EntityComponent* component = ref.Get(); component && component->IsLive()) component->Init(*this);
  }
}

void Entity::Store(engine::TypeKey type, EntityComponent& component) {
  // An existing entry is overwritten, as when a destroyed component is replaced. This keeps one
  // entry per class, which Find relies on because it stops at the first match.
  for (ComponentEntry& entry : entityComponents) {
    if (entry.type == type) {
      entry.component = component;
      return;
    }
  }
  entityComponents.push_back({type, component});
}

void Entity::LogMissing(engine::TypeKey type) const {
  engine::Debug::Log("The entity " + Owner().Name() + " does not contain the entity component " + ShortName(type) +
                     ", but the component was requested.");
}

void Entity::LogAddFailed(engine::TypeKey type) const {
  engine::Debug::LogError("Couldn't add entity component " + ShortName(type) + " to entity " + Owner().Name() +
                          ". Unknown error.");
}

void Entity::LogAlreadyPresent(engine::TypeKey type) const {
  engine::Debug::LogError("EntityComponent " + ShortName(type) + " is already in the entity " + Owner().Name());
}

}  // namespace GameFramework::EC
