#include "pool/PoolItem.h"

#include "engine/serialization/FieldDeclaration.h"

namespace ObjectPool {

AF_REGISTER_FIELDS(PoolItem, void);

void PoolItem::DeclareFields(engine::FieldDeclaration<PoolItem>& fields) {
  // Files keep the set-up's own name; the member cannot be called so.
  fields.Add("template", &PoolItem::templateObject);
  fields.Add("amount", &PoolItem::amount);
}

}  // namespace ObjectPool
