#pragma once
// Reads a scene file in two steps. Check parses the text and checks all of
// it (JSON, classes, fields, value types, local ids, ranges) without touching
// any world; only a clean check can be built, so a bad file changes nothing.
// Build then creates its objects in one activation batch: every field is set
// before the creation hooks run, as in a recipe.

#include "engine/serialization/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneReader {
 public:
  // Parses and checks `text`; messages name `fileName`. False on any error.
  // References to templates outside the file ({"template": name}) are
  // looked for among the root templates of `world`; without one they fail.
  bool Check(std::string_view text, std::string fileName, const World* world = nullptr);
  // Reads the file at `path`, then checks it as above.
  bool CheckFile(const std::string& path, const World* world = nullptr);
  // Builds the checked scene into `world`; refused (an error logged) without a clean check.
  void Build(World& world) const;

  // "file: place: reason", in the order found.
  const std::vector<std::string>& Errors() const { return errors_; }
  // Values clamped into their range and the like; the file still loads.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // The scene's name in the file.
  const std::string& SceneName() const { return sceneName_; }
  // Logs the warnings, or the errors and that the file was not loaded.
  void LogMessages() const;

 private:
  std::string fileName_;
  Json document_;
  std::string sceneName_;
  bool clean_ = false;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
