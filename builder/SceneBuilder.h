#pragma once
// The start of a scene recipe: its root objects and templates. While it lives
// it holds an activation batch open, so the creation and enable hooks of what
// the recipe builds run once the recipe is done, with every field already set;
// in a scene load, which runs its recipe in a batch of its own, that is when
// the load's batch ends.

#include "builder/ObjectBuilder.h"

#include <string>

namespace engine {
class World;
}

namespace builder {

class SceneBuilder {
 public:
  explicit SceneBuilder(engine::World& world);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  ObjectBuilder Object(std::string name);
  // A stored object outside any scene, only copied.
  ObjectBuilder Template(std::string name);
  engine::World& World() const { return world_; }

 private:
  engine::World& world_;
};

}  // namespace builder
