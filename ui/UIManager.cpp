/*
 * Switches the level's canvases on and off as the level moves between its phases. Start builds the
 * lookup from kind to canvas, and the phase methods then show and hide canvases by kind through
 * it. Showing passes through ActivateCanvas, which applies the recording filter; hiding has no
 * such filter. Retry and next level hand the scene change to the level manager.
 */
#include "ui/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/HUDCanvas.h"

#include <algorithm>

namespace GameFramework::UI {

AF_REGISTER_FIELDS(CanvasDictionaryData, void);

AF_REGISTER_TYPE(UIManager, engine::Component, "GameFramework.UI.UIManager");
AF_REGISTER_FIELDS(UIManager, engine::Component);

void UIManager::Awake() {
  // An event system that already exists is kept, and nothing is added.
  if (engine::EventSystem::Current()) return;
  engine::Debug::LogWarning("EventSystem was not found in Scene. Added it!!!");
  engine::World& world = engine::World::Current();
  if (const engine::SceneObject* source = eventSystemTemplate.Get()) {
    world.Instantiate(*source);
  } else {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  }
}

void UIManager::Start() {
  // The order matters: LevelPrestart finds its canvases through the dictionary, and switching
  // everything off after it would hide the menu again.
  CreateCanvasDictionary();
  SetAllCanvasOff();
  LevelPrestart();
}

void UIManager::CreateCanvasDictionary() {
  // Both containers are emptied first, so a repeated call does not pile up duplicate recording
  // entries or keep old kinds.
  allUICanvasesDictionary_.clear();
  videoRecordingUICanvases_.clear();
  for (const CanvasDictionaryData& entry : allUICanvases) {
    // The recording list keeps every marked entry, even one whose kind is replaced later: two
    // marked HUD entries leave two canvases here but only the second in the dictionary.
    if (entry.shouldUseForRecording) videoRecordingUICanvases_.push_back(entry.canvas);
    allUICanvasesDictionary_.insert_or_assign(entry.canvasName, entry.canvas);
  }
}

engine::SceneObject* UIManager::CanvasOf(GameCanvas kind) const {
  const auto found = allUICanvasesDictionary_.find(kind);
  return found == allUICanvasesDictionary_.end() ? nullptr : found->second.Get();
}

HUDCanvas* UIManager::HUD() const {
  const engine::SceneObject* canvas = CanvasOf(GameCanvas::HUD);
  return canvas ? canvas->GetComponent<HUDCanvas>() : nullptr;
}

void UIManager::ActivateCanvas(engine::SceneObject* canvas) {
  if (!canvas) return;
  // Wrapped because the recording list holds Refs, and std::find compares like with like.
  const engine::Ref<engine::SceneObject> ref(canvas);
  const auto& recorded = videoRecordingUICanvases_;
  // Outside recording mode the list is not searched. In recording mode an unmarked canvas keeps
  // its current state; it is not switched off here.
  if (!isRecordingFootage || std::find(recorded.begin(), recorded.end(), ref) != recorded.end()) {
    canvas->SetActive(true);
  }
}

void UIManager::DeactivateCanvas(engine::SceneObject* canvas) {
  if (canvas) canvas->SetActive(false);
}

void UIManager::Hide(GameCanvas kind) { DeactivateCanvas(CanvasOf(kind)); }

void UIManager::SetAllCanvasOff() {
  // A snapshot: a canvas switched off may change the children in its hooks.
  const std::vector<engine::Transform*> children = GetTransform().Children();
  // Held as Refs, not raw pointers, so that a canvas destroyed by the hooks of an earlier one is
  // noticed by the check in the loop.
  std::vector<engine::Ref<engine::SceneObject>> canvases;
  canvases.reserve(children.size());
  for (engine::Transform* child : children) canvases.emplace_back(&child->Owner());
  for (const auto& canvas : canvases) {
    if (engine::SceneObject* object = canvas.Get(); object && object->IsLive()) object->SetActive(false);
  }
}

void UIManager::LevelPrestart() {
  ActivateCanvas(GameCanvas::Menu);
  ActivateCanvas(GameCanvas::LevelNumber);
  GameManager::PauseGame();
}

void UIManager::LevelCompleted() {
  Hide(GameCanvas::HUD);
  // The treasure path reaches the level-complete screen later, through
  // TreasureResolutionPerformed. Clearing the flag sends the next win straight there unless it is
  // set again.
  if (needTreasureCanvasAtEndOfLevel) {
    ActivateCanvas(GameCanvas::Treasure);
    needTreasureCanvasAtEndOfLevel = false;
  } else {
    ActivateCanvas(GameCanvas::LevelComplete);
  }
}

void UIManager::LevelFailed() {
  Hide(GameCanvas::Pause);
  ActivateCanvas(GameCanvas::GameOver);
}

void UIManager::TreasureResolutionPerformed() {
  Hide(GameCanvas::Treasure);
  ActivateCanvas(GameCanvas::LevelComplete);
}

void UIManager::RetryLevel() {
  SetAllCanvasOff();
  if (LevelManager* level = GameManager::Level()) level->Reload();
}

void UIManager::NextLevel() {
  LevelManager* level = GameManager::Level();
  if (!level) return;
  if (level->CanLoadNext()) SetAllCanvasOff();
  // Called whatever CanLoadNext answered; only the hiding above depends on that answer.
  level->LoadNext();
}

// Callers must still test the result, since a missing manager is logged but also returned as null.
UIManager* UIManager::Required(const engine::Ref<UIManager>& ref, const engine::Component& user) {
  UIManager* ui = ref.Get();
  if (!ui) engine::Debug::LogError(user.ToString() + " has no UIManager set.");
  return ui;
}

void CanvasDictionaryData::DeclareFields(engine::FieldDeclaration<CanvasDictionaryData>& fields) {
  fields.Add("canvasName", &CanvasDictionaryData::canvasName);
  fields.Add("canvas", &CanvasDictionaryData::canvas);
  fields.Add("shouldUseForRecording", &CanvasDictionaryData::shouldUseForRecording);
}

// needTreasureCanvasAtEndOfLevel is not declared, being a request made during play and cleared by
// LevelCompleted.
void UIManager::DeclareFields(engine::FieldDeclaration<UIManager>& fields) {
  fields.Add("allUICanvases", &UIManager::allUICanvases);
  fields.Add("eventSystemTemplate", &UIManager::eventSystemTemplate);
  fields.Add("isRecordingFootage", &UIManager::isRecordingFootage);
  fields.Add("wantPointerActive", &UIManager::wantPointerActive);
  fields.Add("turnOffDebugging", &UIManager::turnOffDebugging);
  fields.Add("needsHUD", &UIManager::needsHUD);
}

}  // namespace GameFramework::UI
