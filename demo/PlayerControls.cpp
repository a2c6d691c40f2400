#include "demo/PlayerControls.h"

#include "builder/SceneBuilder.h"
#include "input/Dragging.h"
#include "input/InputHandler.h"
#include "input/Swiping.h"

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

using namespace GameFramework::InputFramework;

// One info on the handler, handling input from the start and aimed at `player` itself.
InputInfo& AddInfo(InputHandler& handler, InputMode& detector, engine::SceneObject& player) {
  InputInfo& info = handler.inputInfos.emplace_back();
  info.activateOnInit = true;
  info.target = player;
  info.childTargetSceneObjectName.clear();
  info.currentInputMode = detector;
  return info;
}

}  // namespace

void BuildDragSwerve(SceneBuilder& scene, engine::SceneObject& player) {
  ObjectBuilder controls = scene.Object("Swerve Controls");
  auto& dragging = controls.Add<Dragging>([](Dragging& d) { d.swerveLimitModifier = kFullSwerveMetres; });
  InputInfo& info = AddInfo(controls.Add<InputHandler>(), dragging, player);
  AxisCorelationDict sideways;
  sideways.axisInfo.effectAxis = Axis::X;
  sideways.axisInfo.useDelta = true;
  // The detector reports the previous position minus the current one: right is negative.
  sideways.axisInfo.invertAxis = true;
  sideways.axisInfo.rangeLimit = {-kSwerveLimitMetres, kSwerveLimitMetres};
  info.inputAxisCorelation.push_back(sideways);
}

void BuildSwipeTurns(SceneBuilder& scene, engine::SceneObject& player) {
  ObjectBuilder controls = scene.Object("Turn Controls");
  InputInfo& info = AddInfo(controls.Add<InputHandler>(), controls.Add<Swiping>(), player);
  AxisCorelationDict turn;
  turn.axisInfo.effectAxis = Axis::Y;
  turn.axisInfo.effect = EffectMode::Rotation;
  info.inputAxisCorelation.push_back(turn);
}

}  // namespace demo
