/*
 * Registers the settings of one axis mapping and the names they are stored under. The code here
 * only declares them; InputInfo reads them for each drag report.
 */
#include "input/AxisInfo.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(AxisInfo, void, "GameFramework.InputFramework.AxisInfo");
AF_REGISTER_FIELDS(AxisInfo, void);

void AxisInfo::DeclareFields(engine::FieldDeclaration<AxisInfo>& fields) {
  fields.Add("effectAxis", &AxisInfo::effectAxis);
  fields.Add("invertAxis", &AxisInfo::invertAxis);
  fields.Add("effect", &AxisInfo::effect);
  fields.Add("rangeLimit", &AxisInfo::rangeLimit);
  fields.Add("returnToOriginalValue", &AxisInfo::returnToOriginalValue);
  // The condition refers to the other field by its string, so renaming that field means changing
  // both places.
  fields.Add("returnSpeed", &AxisInfo::returnSpeed).ShowWhen("returnToOriginalValue", true);
  fields.Add("useDelta", &AxisInfo::useDelta);
  fields.Add("useMagnitude", &AxisInfo::useMagnitude);
  fields.Add("lookAtTarget", &AxisInfo::lookAtTarget);
  fields.Add("lookAtTargetVerticalLook", &AxisInfo::lookAtTargetVerticalLook);
  fields.Add("dragModifier", &AxisInfo::dragModifier);
}

}  // namespace GameFramework::InputFramework
