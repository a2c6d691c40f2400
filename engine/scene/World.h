#pragma once
// The world owns every scene object and component of a run, the frame loop,
// the engine services, the debug log and the game state of the layers above
// (State<T>). One world is current at a time; Ref<T> and the static facades
// (Time, SceneManager, Physics, Input, Random, Debug) read it.

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/core/Object.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldState.h"
#include "engine/time/Time.h"
#include "engine/time/TweenSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;
class InputSystem;

class RandomSource;
class Camera;

struct InstantiateOptions {
  std::optional<Vector3> position;       // world position of the copy's root
  std::optional<Quaternion> rotation;    // world rotation of the copy's root
  Transform* parent = nullptr;
  bool worldPositionStays = false;  // with a parent: keep the original's world placement
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // --- objects -------------------------------------------------------------
  // Under a parent that is being destroyed the object starts at the top instead.
  SceneObject& CreateObject(std::string name = "New Object", Transform* parent = nullptr);
  // A stored object outside any scene: never active, never found, only copied.
  SceneObject& CreateTemplate(std::string name);
  // Copies `original` and its hierarchy. Refs inside the copy that pointed into
  // the original's hierarchy point into the copy.
  SceneObject& Instantiate(const SceneObject& original, const InstantiateOptions& options = {});
  SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);

  // Destroys at the end of the frame, or after `delaySeconds` of game time.
  void Destroy(Object& object, float delaySeconds = 0.0f);
  void Destroy(const Ref<Object>& object, float delaySeconds = 0.0f);
  // Destroys now: hooks run, and every reference reads as none on return.
  // An object whose destruction is already running is left to it.
  void DestroyImmediate(Object& object);
  void DontDestroyOnLoad(SceneObject& object);

  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Appends to `out`, so that a per-frame caller can reuse its buffer.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const;

  Object* Resolve(ObjectId id) const;
  template <class T>
  T* Resolve(const Ref<T>& ref) const {
    return static_cast<T*>(Resolve(ref.Id()));
  }
  std::size_t ObjectCount() const { return liveObjects_; }
  // Every live scene object in creation order, templates and inactive ones included.
  std::vector<SceneObject*> LiveObjects() const;
  // Objects destroyed so far. While it is unchanged every object that was
  // live is still live, so a cache of resolved references may be reused.
  std::uint64_t ReleaseCount() const { return releasedObjects_; }
  // Tells this world's ids from any other world's: never 0, never reused.
  std::uint32_t Serial() const { return serial_; }
  // What a replay must reproduce, as one value: the frame count and, for
  // every live object in creation order, its name, active flag, world
  // position, rotation and scale, and what its components add (HashState).
  // Ids are left out: they differ between runs of one process.
  std::uint64_t StateHash() const;

  // --- frames --------------------------------------------------------------
  // Runs one frame of `unscaledDelta` real seconds.
  void Step(float unscaledDelta);
  void Run(int frames, float unscaledDelta);

  // --- scenes --------------------------------------------------------------
  void AddScene(std::string name, std::function<void(World&)> build);
  // A scene whose load first runs `prepare`: when it returns false the load
  // is cancelled and the current scene stays.
  void AddScene(std::string name, std::function<void(World&)> build, std::function<bool(World&)> prepare);
  void LoadScene(int buildIndex);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene ActiveScene() const;
  Event<Scene, LoadSceneMode>& SceneLoaded() { return sceneLoaded_; }

  // --- services ------------------------------------------------------------
  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  TweenSystem& Tweens() { return tweens_; }
  NavMesh& Navigation() { return navMesh_; }
  PhysicsWorld& Physics() { return *physics_; }
  InputSystem& Input() { return *input_; }
  RandomSource& Random() { return *random_; }
  // The messages of this run, in the order they were written.
  DebugLog& Log() { return log_; }

  // --- game state ------------------------------------------------------------
  // The run's T (default-constructed on first use, destroyed with the world
  // after every object): where the layers above keep their static state.
  template <class T>
  T& State() {
    return state_.Get<T>();
  }

  // Delays creation and enable hooks of everything created or added until the
  // outermost batch ends, so that level code can set fields first.
  void BeginActivationBatch();
  void EndActivationBatch();

 private:
  // The engine's own parts reach these through WorldInternals.
  friend class WorldInternals;

  void AttachComponent(SceneObject& owner, Component* component, const ComponentType& type);
  void RefreshActivation(SceneObject& object);
  void ActivateHierarchy(SceneObject& object);
  void DeactivateHierarchy(SceneObject& object);
  void SetComponentEnabled(Component& component, bool enabled);
  template <class F>
  void Guard(F&& callback);
  void LogException(const char* what);
  // While a hierarchy is copied into this world: the copy of `id` when it
  // points into the original, else `id`.
  ObjectId RemapCopied(ObjectId id) const;
  friend WorldState* detail::CurrentWorldState();

  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 0;  // 0 while free
  };
  struct TimedDestroy {
    ObjectId id;
    double due;
  };
  enum Phase { FramePhase = 0, FixedPhase = 1, LatePhase = 2 };

  void Unlink();
  std::uint32_t AcquireSlot();
  void FreeSlot(std::uint32_t index);
  ObjectId Occupy(std::uint32_t index, Object* object);
  ObjectId Adopt(Object* object);
  SceneObject& NewSceneObject(std::string name, bool isTemplate);
  // `parent`, or none (with a warning) when it is being destroyed.
  Transform* AcceptingParent(Transform* parent, const std::string& childName) const;
  void ApplyPendingLoad();
  void LoadNow(int buildIndex);
  void RunStarts();
  void RunPhase(Phase phase);
  void FixedStep();
  void ProcessTimedDestroys();
  void FlushDestroyed();
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void Register(Component& component, Phase phase);
  void Unregister(Component& component, Phase phase);
  void CompactPhases();
  void MarkQueued(SceneObject& object);
  void CollectDoomed(SceneObject& root, std::vector<SceneObject*>& out) const;
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void Release(Object& object);
  void CollectPreorder(SceneObject& root, std::vector<SceneObject*>& out) const;
  SceneObject& CopyHierarchy(const SceneObject& original, Transform* parent);

  DebugLog log_;  // first in, last out: the last destructors may still write to it
  WorldState state_;
  std::uint32_t serial_ = 0;
  std::uint32_t lastGeneration_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the flush
  std::vector<SceneObject*> sceneObjects_;          // creation order; compacted at the flush
  std::uint64_t nextInstanceId_ = 1;
  std::size_t liveObjects_ = 0;
  std::uint64_t releasedObjects_ = 0;

  std::vector<Component*> phases_[3];
  std::size_t phaseHoles_[3] = {0, 0, 0};
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  int batchDepth_ = 0;
  std::vector<ObjectId> batchPending_;
  bool sceneObjectsDirty_ = false;
  bool stepping_ = false;  // inside Step
  // While a hierarchy is copied: original id -> copy id, sorted by original.
  const std::vector<std::pair<ObjectId, ObjectId>>* copyMap_ = nullptr;

  std::vector<SceneDefinition> scenes_;
  int activeScene_ = -1;
  int loadingScene_ = -1;
  std::optional<int> pendingLoad_;
  Event<Scene, LoadSceneMode> sceneLoaded_;

  TimeState time_;
  RoutineScheduler routines_;
  TweenSystem tweens_;
  NavMesh navMesh_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<RandomSource> random_;
  World* previous_ = nullptr;
};

template <class F>
void World::Guard(F&& callback) {
  try {
    callback();
  } catch (const std::exception& failure) {
    LogException(failure.what());
  } catch (...) {
    LogException("Unknown failure");
  }
}

template <class T>
T* World::FindObjectOfType() const {
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive() && object->ActiveInHierarchy()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  FindObjectsOfType(out);
  return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out) const {
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive() && object->ActiveInHierarchy()) object->GetComponents(out);
  }
}

}  // namespace engine
