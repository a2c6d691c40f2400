#pragma once
// A renderer of one of the engine's stock meshes, each of the usual unit size:
// box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder 1 wide and 2
// high along y, plane 10 x 10 in x and z with no height.

#include "engine/render/Renderer.h"
#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>

namespace engine {

enum class MeshShape : std::uint8_t { Box, Sphere, Capsule, Plane, Cylinder };

class MeshRenderer final : public Renderer {
 public:
  static void DeclareFields(FieldDeclaration<MeshRenderer>& fields);
  MeshRenderer() = default;
  explicit MeshRenderer(MeshShape meshShape) : shape(meshShape) {}

  MeshShape shape = MeshShape::Box;

  Bounds LocalBounds() const override;
};

}  // namespace engine

AF_ENUM_NAMES(engine::MeshShape, {engine::MeshShape::Box, "Box"}, {engine::MeshShape::Sphere, "Sphere"},
              {engine::MeshShape::Capsule, "Capsule"}, {engine::MeshShape::Plane, "Plane"},
              {engine::MeshShape::Cylinder, "Cylinder"});
