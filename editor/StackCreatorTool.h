#pragma once
// The editor tooling of the pile builder: in the editor view, the first
// active StackCreator's placement key moves it to the ground under the
// pointer and builds a pile there; its replacement key deletes its last pile
// first. Ground is what the creator's ground mask hits.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

class StackCreatorTool {
 public:
  // False when the key is neither of the creator's keys (or there is no creator).
  static bool HandleKey(engine::KeyCode key, const engine::Ray& pointerRay);
};
