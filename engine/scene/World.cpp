/*
 * Runs a game world: it owns scene objects and components in numbered slots, wakes and updates
 * them frame by frame, and destroys them in stages. An ObjectId holds slot index, generation and
 * world serial, so a stale id resolves to null instead of to the slot's next owner. Step drives a
 * frame in a fixed order: pending scene load, clocks, input, fixed steps, starts and updates,
 * tweens, routines, late updates, then the flush of destroyed objects. Hooks may create, disable
 * or destroy objects at almost any point, so loops go by index or over copies, and lists keep
 * holes until the flush. Released objects wait in the graveyard, which keeps raw pointers valid
 * until the flush has purged the lists.
 */
#include "engine/scene/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/FreeList.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Random.h"
#include "engine/core/StateHasher.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldInternals.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Head of a chain of worlds linked through previous_; the newest constructed world is put in
// front.
World* gCurrent = nullptr;

// The one count kept across worlds: it tells worlds apart, so that an id kept
// from a world that is gone never matches an object of a later one. Nothing in
// a run reads it, so runs stay alike.
std::atomic<std::uint32_t> gWorldSerials{0};
}  // namespace

namespace detail {
// Without a current world every id resolves to null, and so does an id whose serial belongs to
// another world.
Object* ResolveObject(ObjectId id) { return gCurrent ? gCurrent->Resolve(id) : nullptr; }

// Looks at the current world's copy map, so a copy must run with its own world current;
// Instantiate sees to that.
ObjectId RemapCopiedId(ObjectId id) { return gCurrent ? WorldInternals::RemapCopied(*gCurrent, id) : id; }

void AttachComponent(SceneObject& owner, Component* component, const ComponentType& type) {
  WorldInternals::AttachComponent(owner.GetWorld(), owner, component, type);
}

// Hands back the world that was current before, so that the caller can put it back afterwards.
World* MakeCurrent(World* world) { return std::exchange(gCurrent, world); }

WorldState* CurrentWorldState() { return gCurrent ? &gCurrent->state_ : nullptr; }
}  // namespace detail

World::World()
    : serial_(++gWorldSerials),
      routines_(*this),
      tweens_(*this),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<InputSystem>()),
      random_(std::make_unique<RandomSource>()) {
  slots_.emplace_back();  // index 0 is none
  previous_ = gCurrent;
  gCurrent = this;
}

// Routines and tweens are cleared first, while the components they may refer to still exist. The
// slots are emptied directly, so this body calls neither OnDisable nor OnDestroy.
World::~World() {
  routines_.Clear();
  tweens_.Clear();
  graveyard_.clear();
  // Components go first, while their objects and the physics world still exist.
  for (Slot& slot : slots_) {
    // The cast gives null for an empty slot as well as for a scene object, so both are passed over
    // in this round.
    if (dynamic_cast<Component*>(slot.object.get())) slot.object.reset();
  }
  for (Slot& slot : slots_) slot.object.reset();
  physics_.reset();
  state_.Clear();
  Unlink();
}

// Takes this world out of the chain. With A, B and C made in that order, destroying C makes B
// current; destroying B while C is current leaves C current and links it to A.
void World::Unlink() {
  if (gCurrent == this) {
    gCurrent = previous_;
    return;
  }
  // Destroyed while a later world is current: that one falls back past this one.
  for (World* later = gCurrent; later; later = later->previous_) {
    if (later->previous_ == this) {
      later->previous_ = previous_;
      return;
    }
  }
}

// Needs a current world, since the pointer is used unchecked; CurrentOrNull is for callers that
// may run without one.
World& World::Current() { return *gCurrent; }
World* World::CurrentOrNull() { return gCurrent; }

// --- identity ----------------------------------------------------------------

std::uint32_t World::AcquireSlot() {
  // The slot comes back reserved: it has a generation but no object, and its id resolves to null
  // until Occupy fills it.
  const std::uint32_t index = AcquireIndex(slots_, freeSlots_);
  // The counter is shared by all slots. If slot 5 was last used with generation 12, its next user
  // gets 13 or more, so ids from the earlier use no longer match.
  slots_[index].generation = ++lastGeneration_;
  return index;
}

// Frees a slot that holds no object (any more).
void World::FreeSlot(std::uint32_t index) {
  // Zero makes old ids fail at once, even before the slot is taken again.
  slots_[index].generation = 0;
  ReleaseIndex(slots_, freeSlots_, index);
}

// Takes ownership of the object and gives it its identity. The slot must have been reserved by
// AcquireSlot. Instance ids follow the order in which objects are placed, not the order in which
// slots were reserved.
ObjectId World::Occupy(std::uint32_t index, Object* object) {
  Slot& slot = slots_[index];
  ENGINE_ASSERT(slot.generation != 0 && !slot.object, "object placed in a slot that is free or taken");
  slot.object.reset(object);
  object->id_ = {index, slot.generation, serial_};
  object->instanceId_ = nextInstanceId_++;
  object->state_ = ObjectState::Live;
  ++liveObjects_;
  return object->id_;
}

ObjectId World::Adopt(Object* object) { return Occupy(AcquireSlot(), object); }

// Ends the object's identity but not its memory: ownership moves to the graveyard, so a loop or
// hook still holding the pointer can read its state until the graveyard is cleared.
void World::Release(Object& object) {
  Slot& slot = slots_[object.id_.index];
  ENGINE_ASSERT(slot.generation == object.id_.generation && slot.object.get() == &object,
                "released object does not hold its slot");
  // Must come before FreeSlot, which gives the index back for reuse.
  graveyard_.push_back(std::move(slot.object));
  FreeSlot(object.id_.index);
  object.state_ = ObjectState::Destroyed;
  --liveObjects_;
  ++releasedObjects_;
}

// Finds anything that still holds its slot, including objects queued for destruction or dying, so
// callers that need a living one must check IsLive as well.
Object* World::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size() || id.world != serial_) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || id.generation == 0) return nullptr;
  ENGINE_ASSERT(!slot.object || slot.object->id_ == id, "slot holds an object of another id");
  return slot.object.get();
}

// --- creation ----------------------------------------------------------------

SceneObject& World::NewSceneObject(std::string name, bool isTemplate) {
  auto* object = new SceneObject();
  object->world_ = this;
  object->name_ = std::move(name);
  object->template_ = isTemplate;
  // Templates belong to no scene: a load never takes them.
  object->scene_ = isTemplate ? -1 : loadingScene_ >= 0 ? loadingScene_ : activeScene_;
  Adopt(object);
  auto* transform = new Transform();
  transform->owner_ = object;
  transform->type_ = &ComponentTypeOf<Transform>();
  Adopt(transform);
  // The transform is the first component appended. The copying loops rely on this and start at
  // index 1 to pass over it.
  object->Append(transform);
  sceneObjects_.push_back(object);
  return *object;
}

// Gives the parent back if it can take children, else null, which makes the new object a root. The
// child's name serves only the warning.
Transform* World::AcceptingParent(Transform* parent, const std::string& childName) const {
  if (!parent || parent->Owner().IsLive()) return parent;
  Debug::LogWarning(parent->Owner().Name() + " is being destroyed and takes no new children; " + childName +
                    " starts at the top.");
  return nullptr;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  // Runs before the name is moved into the new object, because the warning needs it.
  parent = AcceptingParent(parent, name);
  SceneObject& object = NewSceneObject(std::move(name), parent && parent->Owner().IsTemplate());
  // The local placement is kept, so a new child starts at its parent's origin with no rotation of
  // its own.
  if (parent) object.GetTransform().SetParent(parent, false);
  RefreshActivation(object);
  return object;
}

// Unlike CreateObject, this does not call RefreshActivation, so nothing is woken here.
SceneObject& World::CreateTemplate(std::string name) { return NewSceneObject(std::move(name), true); }

// Owner, type and id are all set before RefreshActivation, since that may call Awake at once. If
// the owner is inactive or a batch is open, the waking is put off.
void World::AttachComponent(SceneObject& owner, Component* component, const ComponentType& type) {
  component->owner_ = &owner;
  component->type_ = &type;
  Adopt(component);
  owner.Append(component);
  RefreshActivation(owner);
}

// Lists an object before its children, and children in their order. CopyHierarchy needs the parent
// to come first, and Instantiate wakes copies in this order.
void World::CollectPreorder(SceneObject& root, std::vector<SceneObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().children_) CollectPreorder(child->Owner(), out);
}

// Copies the tree in two passes: first objects, transforms and reserved ids, then the remaining
// components. It wakes nothing; the caller queues the copies for activation.
SceneObject& World::CopyHierarchy(const SceneObject& original, Transform* parent) {
  std::vector<SceneObject*> sources;
  CollectPreorder(const_cast<SceneObject&>(original), sources);

  // First every object and an id for every component, so that the copied
  // Refs can be redirected while the components are copied.
  std::vector<std::pair<ObjectId, ObjectId>> map;
  std::vector<SceneObject*> copies;
  std::vector<std::pair<const Component*, ObjectId>> pendingComponents;
  for (SceneObject* source : sources) {
    // The parent's position in sources is also its copy's position in copies, because both lists
    // grow together. For sources root, A, B with B under A, A is found at 1 and copies[1] becomes
    // the parent of B's copy.
    Transform* copyParent = source == &original
                                ? parent
                                : &copies[std::find(sources.begin(), sources.end(),
                                                    &source->GetTransform().Parent()->Owner()) - sources.begin()]
                                       ->GetTransform();
    SceneObject& copy = NewSceneObject(source->name_, copyParent && copyParent->Owner().IsTemplate());
    copy.tag_ = source->tag_;
    copy.layer_ = source->layer_;
    copy.activeSelf_ = source->activeSelf_;
    Transform& transform = copy.GetTransform();
    const Transform& sourceTransform = source->GetTransform();
    // Written straight to the fields, since SetLocalRotation would normalise again and could
    // change the last bits of the rotation.
    transform.localPosition_ = sourceTransform.localPosition_;
    transform.localRotation_ = sourceTransform.localRotation_;
    transform.localScale_ = sourceTransform.localScale_;
    if (copyParent) {
      // Both ends of the link are set by hand here: the child's parent pointer and the parent's
      // child list.
      transform.parent_ = copyParent;
      copyParent->children_.push_back(&transform);
    }
    map.emplace_back(source->Id(), copy.Id());
    map.emplace_back(sourceTransform.Id(), transform.Id());
    copies.push_back(&copy);
    for (std::size_t i = 1; i < source->components_.size(); ++i) {
      const Component* component = source->components_[i];
      // The second pass must skip by the same test, because it pairs components with reserved ids
      // purely by counting.
      if (component->State() == ObjectState::Destroyed) continue;
      pendingComponents.emplace_back(component, ObjectId{});
    }
  }
  for (auto& [component, id] : pendingComponents) {
    // Reserves the slot now and fills it in the second pass, so a component copied early can
    // already refer to one copied later.
    const std::uint32_t index = AcquireSlot();
    id = {index, slots_[index].generation, serial_};
    map.emplace_back(component->Id(), id);
  }
  // Sorted by the original's id, as the binary search in RemapCopied requires.
  std::sort(map.begin(), map.end());

  // The map is a local variable, so the world's pointer to it must be cleared on every way out,
  // including an exception from a clone function.
  struct CopyMapScope {
    World& world;
    ~CopyMapScope() { world.copyMap_ = nullptr; }
  } copying{*this};
  copyMap_ = &map;
  std::size_t next = 0;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    for (std::size_t i = 1; i < sources[s]->components_.size(); ++i) {
      const Component* component = sources[s]->components_[i];
      if (component->State() == ObjectState::Destroyed) continue;
      // The counter moves on even if the clone then fails, which keeps the following components
      // matched to their own ids.
      const ObjectId id = pendingComponents[next++].second;
      Component* copy = component->type_->clone ? component->type_->clone(*component) : nullptr;
      if (!copy) {
        // The map still leads to this id, but its slot is free again, so a copied reference to the
        // component resolves to null. The rest of the tree is still copied.
        FreeSlot(id.index);
        Debug::LogError("Component " + component->TypeName() + " of " + sources[s]->name_ + " cannot be copied.");
        continue;
      }
      copy->owner_ = copies[s];
      copy->type_ = component->type_;
      // Uses the reserved id, so references already redirected to it now find the copy.
      Occupy(id.index, copy);
      copies[s]->Append(copy);
    }
  }
  return *copies.front();
}

// Ids of originals inside the copied tree become those of their copies. Ids from outside the tree,
// empty ids and ids seen while no copy is running come back unchanged.
ObjectId World::RemapCopied(ObjectId id) const {
  if (!copyMap_ || !id) return id;
  const auto found = std::lower_bound(copyMap_->begin(), copyMap_->end(), id,
                                      [](const auto& entry, ObjectId key) { return entry.first < key; });
  return found != copyMap_->end() && found->first == id ? found->second : id;
}

// Copies the tree, places the root and only then lets anything wake, so Awake already sees the
// final placement. Position and rotation in the options are world values and override whatever was
// inherited.
SceneObject& World::Instantiate(const SceneObject& original, const InstantiateOptions& options) {
  // The copies are built and woken with this world current, like added components.
  const CurrentWorldScope current(*this);
  const Transform& source = original.GetTransform();
  const Vector3 worldPosition = source.Position();
  const Quaternion worldRotation = source.Rotation();

  Transform* parent = AcceptingParent(options.parent, original.Name());
  BeginActivationBatch();
  SceneObject& copy = CopyHierarchy(original, parent);
  Transform& transform = copy.GetTransform();
  // Without a parent the copy takes the original's world position and rotation. Under a parent it
  // keeps the original's local values unless worldPositionStays is set. The local scale is kept in
  // both cases.
  if (!parent || options.worldPositionStays) {
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
  }
  if (options.position) transform.SetPosition(*options.position);
  if (options.rotation) transform.SetRotation(*options.rotation);
  std::vector<SceneObject*> created;
  CollectPreorder(copy, created);
  // Each object is queued by itself, because RefreshActivation handles one object and does not go
  // down to its children.
  for (SceneObject* object : created) batchPending_.push_back(object->Id());
  EndActivationBatch();
  return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  InstantiateOptions options;
  options.position = position;
  options.rotation = rotation;
  options.parent = parent;
  return Instantiate(original, options);
}

// --- activation ----------------------------------------------------------------

void World::BeginActivationBatch() { ++batchDepth_; }

// Only the outermost call does the work; an inner one just lowers the depth.
void World::EndActivationBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<ObjectId> pending;
  // Swapped out first, so that a hook opening a batch of its own fills a fresh list and not the
  // one being walked.
  pending.swap(batchPending_);
  for (ObjectId id : pending) {
    // Ids are resolved one by one, since an earlier object's hook may have destroyed a later one.
    // The cast holds because only scene object ids are put in this list.
    if (auto* object = static_cast<SceneObject*>(Resolve(id))) RefreshActivation(*object);
  }
}

// Wakes the components that have not been woken yet, then enables those that want to be. Calling
// it again is harmless, as the flags skip what is already done. Hooks may add components, so both
// loops go by index and read the size each time.
void World::RefreshActivation(SceneObject& object) {
  if (batchDepth_ > 0) {
    batchPending_.push_back(object.Id());
    return;
  }
  if (!object.IsLive() || !object.ActiveInHierarchy()) return;
  auto& components = object.components_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (component->awoken_ || !component->IsLive()) continue;
    // Set before the call: if Awake adds a component, AttachComponent comes back into this method,
    // which must not wake this one again.
    component->awoken_ = true;
    Guard([component] { component->Awake(); });
    // The hook may have destroyed or deactivated the object; its remaining components are then
    // left alone.
    if (!object.IsLive() || !object.ActiveInHierarchy()) return;
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    // enabled_ is what was asked for, enabledState_ is what is in effect; only a difference
    // between them leads to a call.
    if (component->IsLive() && component->awoken_ && component->enabled_ && !component->enabledState_) {
      EnableComponent(*component);
      if (!object.IsLive() || !object.ActiveInHierarchy()) return;
    }
  }
}

// Goes down the tree parent first. A child switched off by its own flag keeps its whole subtree
// off.
void World::ActivateHierarchy(SceneObject& object) {
  RefreshActivation(object);
  // A copy, because hooks may add, move or remove children during the walk.
  const std::vector<Transform*> children = object.GetTransform().children_;
  for (Transform* child : children) {
    SceneObject& childObject = child->Owner();
    if (childObject.IsLive() && childObject.activeSelf_ && object.ActiveInHierarchy()) ActivateHierarchy(childObject);
  }
}

// Disables this object's components, then its children's. Children with their own flag off are
// skipped, as they were inactive already. awoken_ and started_ stay set, so a later activation
// brings OnEnable but no second Awake or Start.
void World::DeactivateHierarchy(SceneObject& object) {
  auto& components = object.components_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (component->enabledState_) DisableComponent(*component);
    if (component->routineCount_ > 0) routines_.StopAll(*component);
  }
  const std::vector<Transform*> children = object.GetTransform().children_;
  for (Transform* child : children) {
    if (child->Owner().activeSelf_) DeactivateHierarchy(child->Owner());
  }
}

// State, phase lists and start queue are settled before OnEnable, so a hook that disables the
// component again finds everything in place to undo.
void World::EnableComponent(Component& component) {
  component.enabledState_ = true;
  const UpdatePhase phases = component.Phases();
  if (HasFlag(phases, UpdatePhase::Frame)) Register(component, FramePhase);
  if (HasFlag(phases, UpdatePhase::Fixed)) Register(component, FixedPhase);
  if (HasFlag(phases, UpdatePhase::Late)) Register(component, LatePhase);
  // Start runs once in a component's life, and the queued flag keeps repeated switching from
  // queuing it twice.
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    startQueue_.push_back(component.Id());
  }
  Guard([&component] { component.OnEnable(); });
}

void World::DisableComponent(Component& component) {
  component.enabledState_ = false;
  for (int phase = 0; phase < 3; ++phase) Unregister(component, static_cast<Phase>(phase));
  Guard([&component] { component.OnDisable(); });
}

// The wish is stored even if the object is inactive, and takes effect when it is next activated.
// Enabling goes through RefreshActivation so that Awake comes before OnEnable and an open batch is
// respected.
void World::SetComponentEnabled(Component& component, bool enabled) {
  component.enabled_ = enabled;
  if (!component.IsLive()) return;
  if (enabled && !component.enabledState_) {
    if (component.owner_->ActiveInHierarchy()) RefreshActivation(*component.owner_);
  } else if (!enabled && component.enabledState_) {
    DisableComponent(component);
  }
}

void World::Register(Component& component, Phase phase) {
  if (component.phaseSlot_[phase] >= 0) return;
  component.phaseSlot_[phase] = static_cast<std::int32_t>(phases_[phase].size());
  phases_[phase].push_back(&component);
}

// Leaves a hole instead of erasing, so a running phase loop and the slot numbers of the other
// components stay correct.
void World::Unregister(Component& component, Phase phase) {
  const std::int32_t slot = component.phaseSlot_[phase];
  if (slot < 0) return;
  phases_[phase][static_cast<std::size_t>(slot)] = nullptr;
  component.phaseSlot_[phase] = -1;
  ++phaseHoles_[phase];
}

// Closes the holes and keeps the call order. [A, null, C] becomes [A, C], and C's slot changes
// from 2 to 1. It must not run inside a phase loop; here the flush calls it after the phases.
void World::CompactPhases() {
  for (int phase = 0; phase < 3; ++phase) {
    if (phaseHoles_[phase] == 0) continue;
    auto& list = phases_[phase];
    std::size_t write = 0;
    for (Component* component : list) {
      if (!component) continue;
      component->phaseSlot_[phase] = static_cast<std::int32_t>(write);
      list[write++] = component;
    }
    list.resize(write);
    phaseHoles_[phase] = 0;
  }
}

// --- the frame ------------------------------------------------------------------

void World::Step(float unscaledDelta) {
  // A frame runs the callbacks; a callback cannot run a frame of its own.
  if (stepping_) {
    Debug::LogError("World::Step was called during a frame; the call is ignored.");
    return;
  }
  stepping_ = true;
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
  // Scene loads requested since the last frame.
  ApplyPendingLoad();
  // Clocks.
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  // Input of this frame.
  input_->BeginFrame(time_.frameCount);
  // Fixed steps accumulated from scaled time. The time scale is read before
  // each one: a pause inside a step drops the frame's remaining steps.
  time_.fixedAccumulator += time_.deltaTime;
  // The small margin lets a step run when rounding leaves the sum just short. With a step of 0.02,
  // a frame of 0.05 runs two steps and carries about 0.01 into the next frame.
  while (time_.fixedDeltaTime > 0.0f && time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
    if (time_.timeScale == 0.0f) {
      // Drops whole steps but keeps the fraction: with 0.03 left and a step of 0.02, about 0.01
      // stays.
      time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, static_cast<double>(time_.fixedDeltaTime));
      break;
    }
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    FixedStep();
  }
  // Frame updates, tweens, then routines waiting for frames or seconds.
  RunStarts();
  RunPhase(FramePhase);
  tweens_.Tick(time_.deltaTime, time_.frameCount);
  routines_.ResumeFrameWaits();
  ProcessTimedDestroys();
  // After-all-updates updates.
  RunStarts();
  RunPhase(LatePhase);
  // Deferred destruction.
  FlushDestroyed();
  stepping_ = false;
}

// One physics tick: starts and FixedUpdate come first, so forces and moves made there are in place
// when physics steps; contacts, listeners and waiting routines then see its result.
void World::FixedStep() {
  ENGINE_ASSERT(!time_.inFixedStep, "a fixed step inside a fixed step");
  time_.inFixedStep = true;
  time_.fixedTime += time_.fixedDeltaTime;
  RunStarts();
  RunPhase(FixedPhase);
  physics_->Step(time_.fixedDeltaTime);
  physics_->DispatchContacts();
  physics_->RunStepListeners(time_.fixedDeltaTime);
  ++time_.fixedStepCount;
  routines_.ResumeFixedWaits();
  time_.inFixedStep = false;
}

void World::Run(int frames, float unscaledDelta) {
  for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

// A Start that enables further components adds to the queue, and the growing index loop handles
// them in this same pass.
void World::RunStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    auto* component = static_cast<Component*>(Resolve(startQueue_[i]));
    if (!component) continue;
    // Cleared even if Start does not run now, so that a component disabled in the meantime is
    // queued again when it is next enabled.
    component->startQueued_ = false;
    if (!component->IsLive() || !component->enabledState_ || component->started_) continue;
    component->started_ = true;
    Guard([component] { component->Start(); });
  }
  startQueue_.clear();
}

// Calls the phase's update on each live component. The count is taken once, so components
// registered during the phase wait for its next run. A failure is logged and the loop goes on with
// the next component.
void World::RunPhase(Phase phase) {
  auto& list = phases_[phase];
  for (std::size_t i = 0, count = list.size(); i < count; ++i) {
    Component* component = list[i];
    if (!component || !component->IsLive()) continue;
    try {
      switch (phase) {
        case FramePhase: component->Update(); break;
        case FixedPhase: component->FixedUpdate(); break;
        case LatePhase: component->LateUpdate(); break;
      }
    } catch (const std::exception& failure) {
      LogException(failure.what());
    } catch (...) {
      LogException("Unknown failure");
    }
  }
}

void World::LogException(const char* what) { Debug::LogError(what); }

// --- destruction ------------------------------------------------------------------

void World::MarkQueued(SceneObject& object) {
  object.state_ = ObjectState::Queued;
  for (Component* component : object.components_) {
    if (component->state_ == ObjectState::Live) component->state_ = ObjectState::Queued;
  }
  for (Transform* child : object.GetTransform().children_) {
    if (child->Owner().state_ == ObjectState::Live) MarkQueued(child->Owner());
  }
}

// Queues the destruction; repeated calls do nothing once the object has left Live. A delayed
// object stays Live until it is due, measured in scaled time: at time 10, a delay of 2.5 gives
// 12.5.
void World::Destroy(Object& object, float delaySeconds) {
  if (object.state_ != ObjectState::Live) return;
  if (delaySeconds > 0.0f) {
    timedDestroys_.push_back({object.Id(), time_.time + delaySeconds});
    return;
  }
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    MarkQueued(*sceneObject);
  } else if (dynamic_cast<Transform*>(&object)) {
    Debug::LogError("A transform cannot be destroyed on its own; destroy its scene object instead.");
    return;
  } else {
    object.state_ = ObjectState::Queued;
  }
  // Only this id is queued; the flush collects the object's children itself.
  destroyQueue_.push_back(object.Id());
}

void World::Destroy(const Ref<Object>& object, float delaySeconds) {
  if (Object* live = object.Get()) Destroy(*live, delaySeconds);
}

// Also accepts queued objects, which is how the flush carries out what Destroy asked for.
void World::DestroyImmediate(Object& object) {
  // A destruction in progress finishes what it began: every hook runs once and
  // every slot is released once, whatever the hooks destroy on the way.
  if (object.state_ == ObjectState::Dying || object.state_ == ObjectState::Destroyed) return;
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    DestroyObjectNow(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  }
}

void World::CollectDoomed(SceneObject& root, std::vector<SceneObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().children_) {
    // A child whose own destruction is running (its hook destroyed this
    // parent) is finished by that destruction.
    if (child->Owner().state_ != ObjectState::Dying) CollectDoomed(child->Owner(), out);
  }
}

// Marks everything Dying before the first hook runs, so a hook that destroys part of the same tree
// has no further effect. Then come all OnDisable calls, all OnDestroy calls, detaching from the
// parent, and release.
void World::DestroyObjectNow(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  CollectDoomed(root, subtree);
  // The components whose hooks this destruction runs; one being destroyed on
  // its own already is left to that.
  std::vector<Component*> doomed;
  for (SceneObject* object : subtree) {
    object->state_ = ObjectState::Dying;
    for (Component* component : object->components_) {
      if (component->state_ == ObjectState::Live || component->state_ == ObjectState::Queued) {
        component->state_ = ObjectState::Dying;
        doomed.push_back(component);
      }
    }
  }
  // Disable before destroy; parents before children.
  for (Component* component : doomed) {
    if (component->enabledState_) DisableComponent(*component);
    if (component->routineCount_ > 0) routines_.StopAll(*component);
  }
  for (Component* component : doomed) {
    // A component that was never woken gets no OnDestroy.
    if (component->awoken_) Guard([component] { component->OnDestroy(); });
  }
  // Detached only after the hooks, which can therefore still reach the parent. Links inside the
  // subtree stay, as all of it is released together.
  if (Transform* parent = root.GetTransform().parent_) {
    std::erase(parent->children_, &root.GetTransform());
    root.GetTransform().parent_ = nullptr;
  }
  // Components added by a hook go too, never having run.
  for (SceneObject* object : subtree) {
    for (Component* component : object->components_) {
      // This also releases a component whose own OnDestroy set off this destruction;
      // DestroyComponentNow then sees Destroyed and does not release it twice.
      if (component->state_ != ObjectState::Destroyed) Release(*component);
    }
    Release(*object);
  }
  // The world's list still holds these pointers; the flag tells the flush to remove them before
  // the memory goes.
  sceneObjectsDirty_ = true;
}

void World::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("A transform cannot be destroyed on its own; destroy its scene object instead.");
    return;
  }
  component.state_ = ObjectState::Dying;
  if (component.enabledState_) DisableComponent(component);
  if (component.routineCount_ > 0) routines_.StopAll(component);
  if (component.awoken_) Guard([&component] { component.OnDestroy(); });
  // Its hook may have destroyed its object, which released it.
  if (component.state_ != ObjectState::Destroyed) Release(component);
  sceneObjectsDirty_ = true;
}

// Passes due entries to Destroy and moves the rest forward in their order. An object already gone
// resolves to null and its entry is dropped. Destroy only queues here, so the hooks run at the
// flush.
void World::ProcessTimedDestroys() {
  std::size_t write = 0;
  for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
    const TimedDestroy entry = timedDestroys_[i];
    if (entry.due <= time_.time + 1e-6) {
      if (Object* object = Resolve(entry.id)) Destroy(*object);
    } else {
      timedDestroys_[write++] = entry;
    }
  }
  timedDestroys_.resize(write);
}

// Hooks may queue further destructions, which the growing index loop handles in the same flush. An
// object already destroyed directly resolves to null.
void World::FlushDestroyed() {
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    if (Object* object = Resolve(destroyQueue_[i])) DestroyImmediate(*object);
  }
  destroyQueue_.clear();
  CompactPhases();
  if (sceneObjectsDirty_) {
    // Reads the state of released objects, so it must come before the graveyard is cleared.
    std::erase_if(sceneObjects_, [](SceneObject* o) { return o->state_ == ObjectState::Destroyed; });
    for (SceneObject* object : sceneObjects_) {
      std::erase_if(object->components_, [](Component* c) { return c->state_ == ObjectState::Destroyed; });
    }
    sceneObjectsDirty_ = false;
  }
  graveyard_.clear();
}

void World::DontDestroyOnLoad(SceneObject& object) {
  if (object.GetTransform().Parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
    return;
  }
  std::vector<SceneObject*> subtree;
  CollectPreorder(object, subtree);
  // Scene -1 keeps a root out of LoadNow's list. The children are marked too, so one that is later
  // detached also stays.
  for (SceneObject* member : subtree) member->scene_ = -1;
}

// --- finding ------------------------------------------------------------------

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive() && object->tag_ == tag && object->ActiveInHierarchy()) return object;
  }
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive() && object->tag_ == tag && object->ActiveInHierarchy()) found.push_back(object);
  }
  return found;
}

SceneObject* World::Find(std::string_view name) const {
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive() && object->name_ == name && object->ActiveInHierarchy()) return object;
  }
  return nullptr;
}

// Hashes the frame count and the live objects in creation order, so the same objects created in
// another order generally give another value. Ids are not added here, since the world serial
// differs between worlds.
std::uint64_t World::StateHash() const {
  StateHasher hasher;
  hasher.AddU64(time_.frameCount);
  for (const SceneObject* object : sceneObjects_) {
    if (!object->IsLive()) continue;
    hasher.AddString(object->name_);
    hasher.AddBool(object->activeSelf_);
    const Transform& transform = object->GetTransform();
    hasher.AddVector3(transform.Position());
    hasher.AddQuaternion(transform.Rotation());
    hasher.AddVector3(transform.LossyScale());
    for (const Component* component : object->components_) {
      if (component->IsLive()) component->HashState(hasher);
    }
  }
  return hasher.Value();
}

// --- scenes ------------------------------------------------------------------

void World::AddScene(std::string name, std::function<void(World&)> build) {
  // The position in this list is the build index. The empty third entry means there is nothing to
  // prepare.
  scenes_.push_back({std::move(name), std::move(build), {}});
}

void World::AddScene(std::string name, std::function<void(World&)> build, std::function<bool(World&)> prepare) {
  scenes_.push_back({std::move(name), std::move(build), std::move(prepare)});
}

// Returns a separate list, so the caller can create or destroy objects while walking it.
std::vector<SceneObject*> World::LiveObjects() const {
  std::vector<SceneObject*> live;
  for (SceneObject* object : sceneObjects_) {
    if (object->IsLive()) live.push_back(object);
  }
  return live;
}

// Only notes the request; the load happens at the start of the next Step. A second call before
// then replaces the first: after 1 and then 2, only 2 is loaded.
void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list.");
    return;
  }
  pendingLoad_ = buildIndex;
}

Scene World::ActiveScene() const {
  if (activeScene_ < 0) return {};
  return {activeScene_, scenes_[static_cast<std::size_t>(activeScene_)].name};
}

void World::ApplyPendingLoad() {
  if (!pendingLoad_) return;
  const int index = *pendingLoad_;
  // Cleared before loading, so a LoadScene made by a hook during this load is kept for the next
  // frame.
  pendingLoad_.reset();
  LoadNow(index);
}

void World::LoadNow(int buildIndex) {
  const SceneDefinition& scene = scenes_[static_cast<std::size_t>(buildIndex)];
  // Starts as false when there is a prepare step, so one that fails before returning a value
  // counts as a refusal. Nothing has been destroyed yet at this point.
  bool prepared = !scene.prepare;
  if (scene.prepare) Guard([&] { prepared = scene.prepare(*this); });
  if (!prepared) {
    Debug::LogError("Scene \"" + scene.name + "\" couldn't be loaded; the current scene stays.");
    return;
  }
  // Collected first, because hooks run by the destruction may add objects to the world's list.
  // Only roots are tested, so children go or stay with their root.
  std::vector<SceneObject*> roots;
  for (SceneObject* object : sceneObjects_) {
    if (object->state_ != ObjectState::Destroyed && object->scene_ != -1 && !object->GetTransform().parent_) {
      roots.push_back(object);
    }
  }
  for (SceneObject* root : roots) DestroyImmediate(*root);
  navMesh_.ClearSurfaces();
  activeScene_ = buildIndex;
  loadingScene_ = buildIndex;
  // Holds back Awake until the whole scene is built, so hooks can find objects created after their
  // own.
  BeginActivationBatch();
  Guard([&] { scenes_[static_cast<std::size_t>(buildIndex)].build(*this); });
  loadingScene_ = -1;
  EndActivationBatch();
  // Raised after the batch has ended, so listeners come after the new objects' Awake and OnEnable;
  // Start follows later in the same frame.
  Guard([&] { sceneLoaded_.Raise(ActiveScene(), LoadSceneMode::Single); });
}

}  // namespace engine
