#pragma once
// Base of every component of an entity. The owning Entity initialises it when
// first enabled; its per-tick work runs in the one engine phase chosen by
// `updateMode`. The engine's tick hooks are sealed here, so a subclass's own
// creation or first-enable hook (Awake, Start) cannot break the dispatch.

#include "ec/EntityComponentStorage.h"
#include "ec/UpdateMode.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstddef>
#include <new>

namespace GameFramework::EC {

class Entity;

class EntityComponent : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<EntityComponent>& fields);
  // Read when the component is enabled; a change takes effect at the next enable.
  UpdateMode updateMode = UpdateMode::Normal;

  // Sets the owning entity, then runs OnInit.
  void Init(Entity& owner);
  // None until Init has run, or once the entity is destroyed.
  Entity* GetEntity() const;

  // The component's own initialisation; runs once, from the entity's first enable.
  virtual void OnInit() = 0;
  // The per-tick work; `dt` is the tick's length in seconds of game time.
  virtual void OnUpdate(float dt) = 0;

  engine::UpdatePhase Phases() const final;
  // Entity components live in packed storage; over-aligned ones on the global heap.
  static void* operator new(std::size_t size) { return EntityComponentStorage::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { EntityComponentStorage::Free(block, size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  // Unsized on the way out: clang declares sized deallocation only on request.
  static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
    ::operator delete(block, alignment);
  }

  void Update() final;
  void FixedUpdate() final;
  void LateUpdate() final;

 protected:
  engine::Ref<Entity> entity;
};

}  // namespace GameFramework::EC
