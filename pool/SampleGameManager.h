#pragma once
// Demonstration driver of the pool: fills it from its list when first enabled,
// then activates one pooled "Cube" per frame until none is left.

#include "pool/PoolItem.h"

#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace ObjectPool {

class SampleGameManager : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<SampleGameManager>& fields);
  std::vector<PoolItem> itemsToBePooled;

  void Start() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }
};

}  // namespace ObjectPool
