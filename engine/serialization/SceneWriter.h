#pragma once
// Writes a live scene as a scene file: every live object of the active scene
// (of no scene while none is loaded) and every template, in creation order, with its components and their declared
// fields. What a file cannot hold (components without declared fields, calls added in code, references leaving the
// scene) is left out with a warning.

#include "engine/serialization/Json.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

class SceneWriter {
 public:
  static constexpr int kFormat = 1;

  explicit SceneWriter(const World& world) : world_(world) {}

  // Leaves the root template `rootTemplate` and its hierarchy out of the file;
  // references to it are written by its name, {"template": name}, and read
  // back as the world's root template of that name (the run's own templates,
  // made once outside any scene).
  void KeepOut(const SceneObject& rootTemplate);

  Json Write(const std::string& sceneName);
  // Writes the file; false (an error logged) when it cannot be written.
  bool WriteFile(const std::string& sceneName, const std::string& path);
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // A file's text as WriteFile writes it: small arrays and objects on one line.
  static std::string Text(const Json& file);

 private:
  bool IsKeptOut(const SceneObject& object) const;

  const World& world_;
  std::vector<const SceneObject*> keptOut_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
