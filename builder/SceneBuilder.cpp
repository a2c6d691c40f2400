/*
 * Ties a world's activation batch to the builder's lifetime and starts object chains in that
 * world.
 */
#include "builder/SceneBuilder.h"

#include "engine/scene/World.h"

namespace builder {

SceneBuilder::SceneBuilder(engine::World& world) : world_(world) { world_.BeginActivationBatch(); }

// Closes the batch on an early return too.
SceneBuilder::~SceneBuilder() { world_.EndActivationBatch(); }

ObjectBuilder SceneBuilder::Object(std::string name) { return ObjectBuilder(world_.CreateObject(std::move(name))); }

ObjectBuilder SceneBuilder::Template(std::string name) { return ObjectBuilder(world_.CreateTemplate(std::move(name))); }

}  // namespace builder
