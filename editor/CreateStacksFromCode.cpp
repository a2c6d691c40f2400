/*
 * Builds a row of five stacks through StackUtility when the component starts, all from the same
 * list of templates.
 */
#include "editor/CreateStacksFromCode.h"

#include "editor/StackUtility.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

AF_REGISTER_TYPE(CreateStacksFromCode, engine::Component, "CreateStacksFromCode");
AF_REGISTER_FIELDS(CreateStacksFromCode, engine::Component);

void CreateStacksFromCode::Start() {
  for (int i = 0; i < 5; ++i) {
    // Subtracting 7, half of the row's length of 4 x 3.5 = 14, puts the middle stack (i = 2) at x
    // = 0.
    StackUtility::CreateStack("Stack" + std::to_string(i), {3.5f * static_cast<float>(i) - 7.0f, 0.0f, 0.0f}, 0.0f,
                              5, templates, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, false);
  }
}

void CreateStacksFromCode::DeclareFields(engine::FieldDeclaration<CreateStacksFromCode>& fields) {
  fields.Add("templates", &CreateStacksFromCode::templates);
}
