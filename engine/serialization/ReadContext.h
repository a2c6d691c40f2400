#pragma once
// What reading a scene file keeps besides the values: where it is (a path
// such as `objects[2].components[0].fields.health`), the errors and warnings
// found there, and the local ids of the file: their declared classes while
// the file is checked, their live objects while it is read.

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

class ReadContext {
 public:
  // Adds a step to the path for as long as it lives.
  class Step {
   public:
    Step(ReadContext& context, std::string_view key);
    Step(ReadContext& context, std::size_t index);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& context_;
    std::size_t length_;
  };

  // Records an error at the current path; returns false, for `return context.Error(...)`.
  bool Error(std::string_view reason);
  void Warning(std::string_view reason);
  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  const std::string& Path() const { return path_; }

  // Checking: the class (SceneObject or the component's) each id names.
  // False when the id is taken already.
  bool DeclareId(long long id, TypeKey type);
  TypeKey DeclaredType(long long id) const;
  // Reading: the live object each id names.
  void BindId(long long id, Object& object);
  Object* Bound(long long id) const;

  // Shared records: their classes while the file is checked, the records
  // themselves while it is read.
  struct SharedRecord {
    std::shared_ptr<void> owner;
    void* record = nullptr;  // the exact class's
    TypeKey type = nullptr;
  };
  bool DeclareShared(long long id, TypeKey type) { return sharedTypes_.emplace(id, type).second; }
  TypeKey SharedType(long long id) const;
  void AddShared(long long id, SharedRecord record) { shared_[id] = std::move(record); }
  const SharedRecord& Shared(long long id) const { return shared_.at(id); }

  // Templates outside the file, found by name among the root templates of
  // this world; none without a world.
  void SetWorld(const World* world) { world_ = world; }
  SceneObject* FindTemplate(std::string_view name) const;

  // While reading, values outside their field's range are clamped; the
  // warning came from the check.
  bool Reading() const { return reading_; }
  void StartReading() { reading_ = true; }

 private:
  std::string path_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::map<long long, TypeKey> declared_;
  std::map<long long, Object*> bound_;
  std::map<long long, TypeKey> sharedTypes_;
  std::map<long long, SharedRecord> shared_;
  bool reading_ = false;
  const World* world_ = nullptr;
};

}  // namespace engine
