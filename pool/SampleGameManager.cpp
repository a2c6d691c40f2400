#include "pool/SampleGameManager.h"

#include "pool/Pool.h"

namespace ObjectPool {

AF_REGISTER_TYPE(SampleGameManager, engine::Component, "ObjectPool.SampleGameManager");

void SampleGameManager::Start() { Pool::CreateObjectPool(itemsToBePooled); }

void SampleGameManager::Update() {
  if (engine::SceneObject* cube = Pool::GetObject("Cube")) cube->SetActive(true);
}

}  // namespace ObjectPool
