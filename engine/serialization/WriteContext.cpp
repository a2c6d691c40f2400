/*
 * Keeps the path of the value being written and the ids handed out so far. Steps nest as scopes:
 * each appends its piece to the shared path and removes it on destruction, so a warning raised in
 * between is prefixed with its place.
 */
#include "engine/serialization/WriteContext.h"

namespace engine {

WriteContext::Step::Step(WriteContext& context, std::string_view key)
    : context_(context), length_(context.path_.size()) {
  if (!context_.path_.empty()) context_.path_ += '.';
  context_.path_ += key;
}

WriteContext::Step::Step(WriteContext& context, std::size_t index) : context_(context), length_(context.path_.size()) {
  context_.path_ += '[';
  context_.path_ += std::to_string(index);
  context_.path_ += ']';
}

// Steps must end in reverse order of their making: under "a", index 3 gives "a[3]", then "a"
// again.
WriteContext::Step::~Step() { context_.path_.resize(length_); }

long long WriteContext::IdOf(ObjectId object) const {
  const auto found = ids_.find(object);
  return found == ids_.end() ? 0 : found->second;
}

const std::string* WriteContext::ExternalName(ObjectId object) const {
  const auto found = external_.find(object);
  return found == external_.end() ? nullptr : &found->second;
}

long long WriteContext::SharedId(const void* record) const {
  const auto found = shared_.find(record);
  return found == shared_.end() ? 0 : found->second;
}

long long WriteContext::AddSharedId(const void* record) {
  // Ids count from 1 because 0 means not written. Add a record only after SharedId gave 0: a
  // repeat would not grow the map, and the next new record would get the same id.
  const long long id = static_cast<long long>(shared_.size()) + 1;
  shared_[record] = id;
  return id;
}

void WriteContext::Warning(std::string_view reason) {
  warnings_.push_back((path_.empty() ? std::string() : path_ + ": ") + std::string(reason));
}

}  // namespace engine
