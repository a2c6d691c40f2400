/*
 * Ties scene files to the world's build list and to direct loading, in both cases through a reader
 * that has to pass its check before it builds.
 */
#include "engine/serialization/SceneFiles.h"

#include "engine/scene/World.h"
#include "engine/serialization/SceneReader.h"

#include <memory>

namespace engine {

void SceneFiles::AddToBuildList(World& world, const std::string& path, std::string name) {
  if (name.empty()) {
    SceneReader reader;
    // A failed check logs nothing here: the entry is still added, under its path, and the file is
    // checked again when its load starts.
    if (reader.CheckFile(path, &world)) name = reader.SceneName();
    if (name.empty()) name = path;
  }
  // The checked file passes from the load's first step to its second.
  auto reader = std::make_shared<SceneReader>();
  world.AddScene(
      std::move(name), [reader](World& target) { reader->Build(target); },
      [reader, path](World& target) {
        const bool clean = reader->CheckFile(path, &target);
        reader->LogMessages();
        return clean;
      });
}

bool SceneFiles::Load(World& world, const std::string& path) {
  SceneReader reader;
  const bool clean = reader.CheckFile(path, &world);
  reader.LogMessages();
  if (clean) reader.Build(world);
  return clean;
}

}  // namespace engine
