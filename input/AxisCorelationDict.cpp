/*
 * Registers the pairing of a gesture axis with its mapping, so that entries can be stored by field
 * name; InputInfo::Init later sorts them into lists by inputAxis.
 */
#include "input/AxisCorelationDict.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(AxisCorelationDict, void, "GameFramework.InputFramework.AxisCorelationDict");
AF_REGISTER_FIELDS(AxisCorelationDict, void);

void AxisCorelationDict::DeclareFields(engine::FieldDeclaration<AxisCorelationDict>& fields) {
  fields.Add("inputAxis", &AxisCorelationDict::inputAxis);
  fields.Add("axisInfo", &AxisCorelationDict::axisInfo);
}

}  // namespace GameFramework::InputFramework
