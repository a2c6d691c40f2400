#pragma once
// A field condition for the editing tools: the marked field is shown only when
// its source field holds `compareValue` (with `inverse`, only when it does not).
// Field declarations carry the same data (ShowWhen) for tools and files;
// nothing at run time reads them.

#include <any>
#include <string>
#include <string_view>
#include <utility>

namespace GameFramework::Utility {

struct ConditionalDisplayAttribute {
  // The compare value keeps its own type (a bool, an enumeration member, ...);
  // a missing one means the boolean true.
  explicit ConditionalDisplayAttribute(std::string conditionalSourceField, std::any compareValue = {},
                                       bool hideInInspector = true, bool inverse = false)
      : conditionalSourceField(std::move(conditionalSourceField)),
        hideInInspector(hideInInspector),
        inverse(inverse),
        compareValue(compareValue.has_value() ? std::move(compareValue) : std::any(true)) {}

  std::string conditionalSourceField;  // another field of the same object
  bool hideInInspector = true;
  bool inverse = false;
  std::any compareValue;
};

// One marked field of a class.
struct ConditionalField {
  std::string_view field;
  ConditionalDisplayAttribute condition;
};

}  // namespace GameFramework::Utility
