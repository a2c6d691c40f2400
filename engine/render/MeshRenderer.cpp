/*
 * Gives each stock mesh shape its local bounds as a centre and half sizes, and declares the shape
 * as a field.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(MeshRenderer, Renderer, "Engine.MeshRenderer");
AF_REGISTER_FIELDS(MeshRenderer, Renderer);

Bounds MeshRenderer::LocalBounds() const {
  switch (shape) {
    case MeshShape::Box:
    case MeshShape::Sphere: return {Vector3(0.0f), Vector3(0.5f)};
    case MeshShape::Capsule:
    // Extents reach outwards from the centre: 1.0 along y makes a height of 2.
    case MeshShape::Cylinder: return {Vector3(0.0f), Vector3(0.5f, 1.0f, 0.5f)};
    case MeshShape::Plane: return {Vector3(0.0f), Vector3(5.0f, 0.0f, 5.0f)};
  }
  return {};
}

void MeshRenderer::DeclareFields(FieldDeclaration<MeshRenderer>& fields) {
  fields.Add("shape", &MeshRenderer::shape);
}

}  // namespace engine
