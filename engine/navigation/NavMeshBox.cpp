/*
 * Hands the box to the navigation mesh once, in Awake, so fields changed after that do not reach
 * the mesh.
 */
#include "engine/navigation/NavMeshBox.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(NavMeshBox, Component, "Engine.NavMeshBox");
AF_REGISTER_FIELDS(NavMeshBox, Component);

void NavMeshBox::DeclareFields(FieldDeclaration<NavMeshBox>& fields) {
  fields.Add("center", &NavMeshBox::center);
  fields.Add("extents", &NavMeshBox::extents);
  fields.Add("area", &NavMeshBox::area);
}

void NavMeshBox::Awake() {
  NavMesh& mesh = Owner().GetWorld().Navigation();
  const int index = mesh.AddArea(area);
  // With a negative index the box is left out, and the component stays without one.
  if (index >= 0) mesh.AddBox({center, extents}, index);
}

}  // namespace engine
