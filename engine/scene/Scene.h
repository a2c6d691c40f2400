#pragma once
// The build list of scenes. A scene is a recipe that creates its objects;
// loading one (single mode) destroys every object not marked to survive loads.
// A requested load takes effect at the start of the next frame.

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

enum class LoadSceneMode { Single };

struct Scene {
  int buildIndex = -1;
  std::string name;
};

struct SceneDefinition {
  std::string name;
  std::function<void(World&)> build;
  // Runs before the current scene goes; false keeps it and cancels the load
  // (a scene file that does not read, say). Optional.
  std::function<bool(World&)> prepare;
};

class SceneManager {
 public:
  static int SceneCount();
  // Requests a load; refused with an error when the index is outside the build list.
  static void LoadScene(int buildIndex);
  static Scene GetActiveScene();
  // Raised after a load, once the new objects exist and their creation and
  // enable hooks ran, before their first-enable hooks and first frame.
  static Event<Scene, LoadSceneMode>& SceneLoaded();
};

}  // namespace engine
