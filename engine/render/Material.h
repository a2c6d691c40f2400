#pragma once
// A material asset: a colour, the main texture's name and texture offsets by
// shader property name ("_MainTex" is the main texture). Shared between
// renderers through std::shared_ptr; see Renderer for own instances.

#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
 public:
  static void DeclareFields(FieldDeclaration<Material>& fields);
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color color = Color::White();
  std::string mainTexture;  // texture name; empty for none

  // Zero for a property never set.
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  // The slot of a texture property of this material, made (at offset zero)
  // on first use, so that code setting an offset every frame looks the
  // property's name up once. Slots stay valid for the material's life.
  int TexturePropertySlot(std::string_view property);
  // An unknown slot is logged and changes nothing.
  void SetTextureOffsetAt(int slot, const Vector2& offset);
  Vector2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(kMainTexture, offset); }

  static constexpr std::string_view kMainTexture = "_MainTex";

 private:
  std::string name_;
  std::vector<std::pair<std::string, Vector2>> textureOffsets_;
};

}  // namespace engine
