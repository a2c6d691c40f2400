/*
 * Builds handler objects on which a detector (drag or swipe) feeds an input info, and the info's
 * axis entry says what the reading does to the player. The builders at the end differ in which
 * infos they add and which of these starts active. Infos are addressed by their position in the
 * handler's list, so the order of adding them matters.
 */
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

// One info on the handler, aimed at `player` itself; only an active one handles input.
InputInfo& AddInfo(InputHandler& handler, InputMode& detector, engine::SceneObject& player, bool active) {
  // The reference points into the handler's list, so callers finish with it before they add
  // another info, which could move the elements.
  InputInfo& info = handler.inputInfos.emplace_back();
  info.activateOnInit = active;
  info.target = player;
  info.childTargetSceneObjectName.clear();
  info.currentInputMode = detector;
  return info;
}

// A drag becomes a shift along x. A finger going right from 100 to 110 is reported as -10, and the
// inversion turns that into +10, towards positive x.
void AddSwerve(ObjectBuilder& controls, InputHandler& handler, engine::SceneObject& player, bool active) {
  auto& dragging = controls.Add<Dragging>([](Dragging& d) { d.swerveLimitModifier = kFullSwerveMetres; });
  InputInfo& info = AddInfo(handler, dragging, player, active);
  AxisCorelationDict sideways;
  sideways.axisInfo.effectAxis = Axis::X;
  sideways.axisInfo.useDelta = true;
  // The detector reports the previous position minus the current one: right is negative.
  sideways.axisInfo.invertAxis = true;
  // The limits lie on both sides of the middle: from x 0 one full swerve of 3 metres just reaches
  // an edge, and crossing from edge to edge takes two.
  sideways.axisInfo.rangeLimit = {-kSwerveLimitMetres, kSwerveLimitMetres};
  info.inputAxisCorelation.push_back(sideways);
}

void AddTurns(ObjectBuilder& controls, InputHandler& handler, engine::SceneObject& player, bool active) {
  InputInfo& info = AddInfo(handler, controls.Add<Swiping>(), player, active);
  AxisCorelationDict turn;
  turn.axisInfo.effectAxis = Axis::Y;
  // The swerve leaves the effect at its default; a turn has to ask for rotation, here about the
  // vertical axis.
  turn.axisInfo.effect = EffectMode::Rotation;
  info.inputAxisCorelation.push_back(turn);
}

}  // namespace

void BuildDragSwerve(SceneBuilder& scene, engine::SceneObject& player) {
  ObjectBuilder controls = scene.Object("Swerve Controls");
  // The handler is added while the arguments are evaluated, so it is on the object before its
  // detector.
  AddSwerve(controls, controls.Add<InputHandler>(), player, true);
}

void BuildSwipeTurns(SceneBuilder& scene, engine::SceneObject& player) {
  ObjectBuilder controls = scene.Object("Turn Controls");
  AddTurns(controls, controls.Add<InputHandler>(), player, true);
}

InputHandler& BuildTurnsThenSwerve(SceneBuilder& scene, engine::SceneObject& player) {
  ObjectBuilder controls = scene.Object("Road Controls");
  InputHandler& handler = controls.Add<InputHandler>();
  // The turns must be added first: they become info 0 and the swerve info 1, which is what
  // kSwerveInfo says. Swapped, a switch to kSwerveInfo would select the turns.
  AddTurns(controls, handler, player, true);
  AddSwerve(controls, handler, player, false);
  return handler;
}

}  // namespace demo
