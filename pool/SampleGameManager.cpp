/*
 * Builds the pool from this component's list in Start, so that the updates after it can ask the
 * pool for a cube.
 */
#include "pool/SampleGameManager.h"

#include "pool/Pool.h"
#include "engine/serialization/FieldDeclaration.h"

namespace ObjectPool {

AF_REGISTER_TYPE(SampleGameManager, engine::Component, "ObjectPool.SampleGameManager");
AF_REGISTER_FIELDS(SampleGameManager, engine::Component);

void SampleGameManager::Start() { Pool::CreateObjectPool(itemsToBePooled); }

void SampleGameManager::Update() {
  // A null result means no cube was handed out, and the frame changes nothing.
  if (engine::SceneObject* cube = Pool::GetObject("Cube")) cube->SetActive(true);
}

void SampleGameManager::DeclareFields(engine::FieldDeclaration<SampleGameManager>& fields) {
  fields.Add("itemsToBePooled", &SampleGameManager::itemsToBePooled);
}

}  // namespace ObjectPool
