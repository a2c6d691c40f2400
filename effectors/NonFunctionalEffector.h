#pragma once
// The failure text of the declared zone properties that have no behaviour yet.

namespace GameFramework::Effectors {

inline constexpr const char* kNonFunctionalEffector =
    "You are trying to access a non-functional effector. Kindly add new functionality";

}  // namespace GameFramework::Effectors
