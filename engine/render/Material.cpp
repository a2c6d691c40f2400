#include "engine/render/Material.h"

namespace engine {

Vector2 Material::GetTextureOffset(std::string_view property) const {
  for (const auto& [name, offset] : textureOffsets_) {
    if (name == property) return offset;
  }
  return Vector2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  for (auto& [name, current] : textureOffsets_) {
    if (name == property) {
      current = offset;
      return;
    }
  }
  textureOffsets_.emplace_back(std::string(property), offset);
}

}  // namespace engine
