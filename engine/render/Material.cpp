/*
 * Keeps a material's texture offsets in a list of name and offset pairs, and declares the fields
 * used for serialization, which do not include those offsets. A lookup by name scans the list,
 * while a slot taken once leads straight to its entry.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(Material, void, "Engine.Material");
AF_REGISTER_FIELDS(Material, void);

Vector2 Material::GetTextureOffset(std::string_view property) const {
  for (const auto& [name, offset] : textureOffsets_) {
    if (name == property) return offset;
  }
  return Vector2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  SetTextureOffsetAt(TexturePropertySlot(property), offset);
}

int Material::TexturePropertySlot(std::string_view property) {
  for (std::size_t i = 0; i < textureOffsets_.size(); ++i) {
    if (textureOffsets_[i].first == property) return static_cast<int>(i);
  }
  // Entries are only appended, so an index stays right when the vector grows and moves them. The
  // first name gets slot 0, the next new one slot 1, and asking for the first again finds 0.
  textureOffsets_.emplace_back(std::string(property), Vector2(0.0f));
  return static_cast<int>(textureOffsets_.size() - 1);
}

void Material::SetTextureOffsetAt(int slot, const Vector2& offset) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= textureOffsets_.size()) {
    Debug::LogError("Material " + name_ + " has no texture property in slot " + std::to_string(slot) + ".");
    return;
  }
  textureOffsets_[static_cast<std::size_t>(slot)].second = offset;
}

void Material::DeclareFields(FieldDeclaration<Material>& fields) {
  fields.Add("name", &Material::Name, &Material::SetName);
  fields.Add("color", &Material::color);
  fields.Add("mainTexture", &Material::mainTexture);
}

}  // namespace engine
