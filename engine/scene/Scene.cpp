/*
 * Passes each static call to the world current at that moment, so the scenes and the SceneLoaded
 * event belong to that world.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace engine {

int SceneManager::SceneCount() { return World::Current().SceneCount(); }
void SceneManager::LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
Scene SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }
Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return World::Current().SceneLoaded(); }

}  // namespace engine
