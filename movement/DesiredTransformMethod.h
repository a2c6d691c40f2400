#pragma once
// Wraps the function a custom movement asks for its placement on every update.
// The function may answer nothing; the entity then stays as it is.

#include "movement/DesiredTransform.h"

#include <functional>
#include <optional>
#include <utility>

namespace GameFramework::EC {

class DesiredTransformMethod {
 public:
  using Method = std::function<std::optional<DesiredTransform>()>;

  DesiredTransformMethod() = default;
  explicit DesiredTransformMethod(Method method) : getDesiredTransform(std::move(method)) {}

  const Method& GetDesiredTransform() const { return getDesiredTransform; }
  void SetGetDesiredTransform(Method method) { getDesiredTransform = std::move(method); }

 private:
  Method getDesiredTransform;
};

}  // namespace GameFramework::EC
