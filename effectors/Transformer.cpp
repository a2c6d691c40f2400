/*
 * Swaps what is shown under the touched object and records what was done so that it can be
 * reversed. The fields are first copied into a Settings value; applying then puts the children
 * away, shows the change object and fills a Change, and the undo works from that Change alone. Its
 * references are resolved again at undo time, so objects destroyed in between are skipped.
 */
#include "effectors/Transformer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <vector>

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Transformer, BaseEffectorProperty, "GameFramework.Effectors.Transformer");
AF_REGISTER_FIELDS(Transformer, BaseEffectorProperty);

namespace {
using engine::Ref;
using engine::SceneObject;

// Filled by position in Transformation: reordering the three bools here would swap their meaning
// there without a compile error.
struct Settings {
  Ref<SceneObject> changeObject;
  bool instantiate = false;
  bool remove = false;
  bool deactivate = false;
};

// What one application did, for its undo.
struct Change {
  Ref<SceneObject> target;
  Ref<SceneObject> removedCopies;  // a template holding copies of the removed children, in their order
  std::vector<Ref<SceneObject>> deactivated;
  Ref<SceneObject> instance;       // the copy of the change object
  Ref<SceneObject> switchedOn;     // the change object itself, when not copied
};

engine::InstantiateOptions UnderParent(SceneObject& parent) {
  engine::InstantiateOptions options;
  options.parent = &parent.GetTransform();
  return options;
}

void PutAwayChildren(SceneObject& target, const Settings& settings, Change& change) {
  if (!settings.remove && !settings.deactivate) return;
  engine::World& world = target.GetWorld();
  // Copied into a local list, so the loops below do not walk the live hierarchy while they change
  // it.
  const std::vector<engine::Transform*> children = target.GetTransform().Children();
  // Removal wins when both flags are set; the return keeps the hiding loop off the same children.
  if (settings.remove) {
    SceneObject& store = world.CreateTemplate(target.Name() + " removed children");
    change.removedCopies = store;
    for (engine::Transform* child : children) {
      // The copy has to come before the destruction, since it is all the undo has to rebuild the
      // child from.
      world.Instantiate(child->Owner(), UnderParent(store));
      world.Destroy(child->Owner());
    }
    return;
  }
  for (engine::Transform* child : children) {
    // A child that was already inactive is not recorded, so the undo does not reveal something
    // that was hidden before the effect.
    if (!child->Owner().ActiveInHierarchy()) continue;
    change.deactivated.emplace_back(child->Owner());
    child->Owner().SetActive(false);
  }
}

void ShowChangeObject(SceneObject& target, const Settings& settings, Change& change) {
  SceneObject* changeObject = settings.changeObject.Get();
  if (!changeObject) return;
  if (settings.instantiate) {
    engine::InstantiateOptions options = UnderParent(target);
    options.worldPositionStays = true;
    change.instance = target.GetWorld().Instantiate(*changeObject, options);
  } else {
    changeObject->SetActive(true);
    // Kept apart from instance because the undo switches this object off, whereas it destroys a
    // copy.
    change.switchedOn = *changeObject;
  }
}

void Undo(const Change& change) {
  for (const Ref<SceneObject>& child : change.deactivated) {
    if (SceneObject* live = child.Get()) live->SetActive(true);
  }
  if (SceneObject* store = change.removedCopies.Get()) {
    engine::World& world = store->GetWorld();
    if (SceneObject* target = change.target.Get()) {
      // Children are made anew from the stored copies, so references to the original children do
      // not lead to them.
      const std::vector<engine::Transform*> copies = store->GetTransform().Children();
      for (engine::Transform* copy : copies) world.Instantiate(copy->Owner(), UnderParent(*target));
    }
    // Runs even when the target is gone, so the template does not outlive the effect.
    world.Destroy(*store);
  }
  if (SceneObject* switchedOn = change.switchedOn.Get()) switchedOn->SetActive(false);
  if (SceneObject* instance = change.instance.Get()) instance->GetWorld().Destroy(*instance);
}
}  // namespace

void Transformer::OnModifyProperty(engine::Collider& other) { StartPersistent(Transformation(other)); }

engine::Routine Transformer::Transformation(engine::Collider& other) const {
  const Settings settings{changeObject, instantiateChangeObject, removeOtherChildObjects, setOtherChildObjectsInactive};
  const Ref<SceneObject> target(other.Owner());
  return EffectRoutine(
      [settings, target] {
        Change change;
        change.target = target;
        if (SceneObject* live = target.Get()) {
          // Children are put away before the change object appears, otherwise a new copy would be
          // removed or hidden along with them.
          PutAwayChildren(*live, settings, change);
          ShowChangeObject(*live, settings, change);
        }
        // The record moves into the undo step. If the target was already gone it holds no changes,
        // and the undo does nothing.
        return [change = std::move(change)] { Undo(change); };
      },
      Timing());
}

void Transformer::DeclareFields(engine::FieldDeclaration<Transformer>& fields) {
  fields.Add("changeObject", &Transformer::changeObject);
  fields.Add("instantiateChangeObject", &Transformer::instantiateChangeObject);
  fields.Add("removeOtherChildObjects", &Transformer::removeOtherChildObjects);
  fields.Add("setOtherChildObjectsInactive", &Transformer::setOtherChildObjectsInactive)
      .ShowWhen("removeOtherChildObjects", false);
}

}  // namespace GameFramework::Effectors
