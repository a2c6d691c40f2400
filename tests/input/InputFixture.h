#pragma once
// A world on a 1080 x 1920 screen fed by scripted input, with helpers to add
// a detector and to step frame by frame.

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace inputtest {

constexpr float kFrame = 0.02f;

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Debug::Clear(); }

  // A detector on its own object, enabled at once.
  template <class T>
  T& AddDetector(const char* name = "Detector") {
    return world.CreateObject(name).AddComponent<T>();
  }

  // Runs frames until the world's frame count is `frame`.
  void StepTo(std::uint64_t frame) {
    while (world.GetTime().frameCount < frame) world.Step(kFrame);
  }

  engine::World world;
  engine::ScriptedInput& script = world.Input().SetSource<engine::ScriptedInput>();
};

}  // namespace inputtest
