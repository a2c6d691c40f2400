#pragma once
// Holds the input configurations of a scene object. When first enabled it
// initialises every info (in list order), when destroyed it cleans them up.
// Indexes into inputInfos identify infos in every operation: an index at or
// above the count is ignored, a negative one raises
// ArgumentOutOfRangeException.

#include "engine/scene/Component.h"
#include "input/InputInfo.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <deque>
#include <vector>

namespace GameFramework::InputFramework {

class InputHandler final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<InputHandler>& fields);
  // A deque so that an info keeps its address, where its detector calls it,
  // when more are added.
  std::deque<InputInfo> inputInfos;
  // The infos as files list them; setting them replaces every info.
  std::vector<InputInfo> InputInfoList() const { return {inputInfos.begin(), inputInfos.end()}; }
  void SetInputInfos(std::vector<InputInfo> infos);

  void SetInputActive(int idx, bool active);
  // Switches every info off, then the one at `idx` on (none beyond the list).
  void SwitchToInputInfo(int idx);
  void ResetTargetObjectTransform(int inputInfoIdx);

  void Start() override;
  void OnDestroy() override;

 private:
  // None at or above the count; raises for a negative index.
  InputInfo* InfoAt(int idx, const char* operation);
};

}  // namespace GameFramework::InputFramework
