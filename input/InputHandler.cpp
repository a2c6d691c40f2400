/*
 * Passes a component's lifetime on to its list of input infos and lets callers address them by
 * index. Start initialises each info with the owning object, and OnDestroy cleans each one up. The
 * operations that take an index go through InfoAt, which holds the range rules in one place.
 */
#include "input/InputHandler.h"

#include "utility/ArgumentOutOfRangeException.h"
#include "engine/serialization/FieldDeclaration.h"

#include <iterator>
#include <string>

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(InputHandler, engine::Component, "GameFramework.InputFramework.InputHandler");
AF_REGISTER_FIELDS(InputHandler, engine::Component);
AF_REGISTER_METHOD(InputHandler, "SwitchToInputInfo", &InputHandler::SwitchToInputInfo);

InputInfo* InputHandler::InfoAt(int idx, const char* operation) {
  if (idx < 0) {
    throw Utility::ArgumentOutOfRangeException(std::string("InputHandler.") + operation + ": index " +
                                               std::to_string(idx) + " is out of range; it must not be negative.");
  }
  // The negative test above has to come first, as -1 cast to size_t would become a huge number and
  // pass as merely beyond the list. With 3 infos, 2 gives the last one and 3 gives null.
  return static_cast<std::size_t>(idx) < inputInfos.size() ? &inputInfos[static_cast<std::size_t>(idx)] : nullptr;
}

void InputHandler::SetInputActive(int idx, bool active) {
  if (InputInfo* info = InfoAt(idx, "SetInputActive")) active ? info->Activate() : info->Deactivate();
}

void InputHandler::SwitchToInputInfo(int idx) {
  // Runs before the index is looked at, so an index beyond the list, or a negative one that
  // raises, leaves every info off.
  for (InputInfo& info : inputInfos) info.Deactivate();
  SetInputActive(idx, true);
}

void InputHandler::ResetTargetObjectTransform(int inputInfoIdx) {
  if (InputInfo* info = InfoAt(inputInfoIdx, "ResetTargetObjectTransform")) info->ResetTargetTransform();
}

void InputHandler::Start() {
  for (InputInfo& info : inputInfos) info.Init(Owner());
}

void InputHandler::OnDestroy() {
  for (InputInfo& info : inputInfos) info.Cleanup();
}

void InputHandler::SetInputInfos(std::vector<InputInfo> infos) {
  // Does not call Init; Start does that for the infos in the list at that time.
  inputInfos.assign(std::make_move_iterator(infos.begin()), std::make_move_iterator(infos.end()));
}

void InputHandler::DeclareFields(engine::FieldDeclaration<InputHandler>& fields) {
  fields.Add("inputInfos", &InputHandler::InputInfoList, &InputHandler::SetInputInfos);
}

}  // namespace GameFramework::InputFramework
