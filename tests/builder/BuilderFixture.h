#pragma once
// Small components for the builder's tests: one that records what its creation
// hook saw, and one that counts the calls an event list makes on it.

#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace buildertest {

class Sibling : public engine::Component {};

class Probe : public engine::Component {
 public:
  float speed = 1.0f;
  engine::EventList<int> onHit;

  int awakeCount = 0;
  float speedAtAwake = 0.0f;
  bool siblingAtAwake = false;

  void Awake() override {
    ++awakeCount;
    speedAtAwake = speed;
    siblingAtAwake = GetComponent<Sibling>() != nullptr;
  }
};

class Counter : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Press() { calls.push_back("press"); }
};

}  // namespace buildertest
