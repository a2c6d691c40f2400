#pragma once
// What writing a scene keeps besides the values: the local id of every object
// and component written, and the warnings about what a file cannot hold
// (references leaving the scene, calls added in code), at their paths.

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WriteContext {
 public:
  class Step {
   public:
    Step(WriteContext& context, std::string_view key);
    Step(WriteContext& context, std::size_t index);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    WriteContext& context_;
    std::size_t length_;
  };

  void AssignId(ObjectId object, long long id) { ids_[object] = id; }
  // The local id of a written object; 0 when it is not part of the file.
  long long IdOf(ObjectId object) const;
  // A template left out of the file, referred to by its name.
  void AssignExternal(ObjectId object, std::string name) { external_[object] = std::move(name); }
  const std::string* ExternalName(ObjectId object) const;
  // The id of a shared record written before; 0 for a new one.
  long long SharedId(const void* record) const;
  long long AddSharedId(const void* record);
  void Warning(std::string_view reason);
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::string path_;
  std::map<ObjectId, long long> ids_;
  std::map<ObjectId, std::string> external_;
  std::map<const void*, long long> shared_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
