/*
 * Tracks the place, the messages and the local ids during one pass over a scene file. Nested steps
 * lengthen and shorten one shared path, which prefixes each message recorded meanwhile. The check
 * fills the class tables and the read fills the table of live objects; the id lookups below give
 * null for an id not entered.
 */
#include "engine/serialization/ReadContext.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

ReadContext::Step::Step(ReadContext& context, std::string_view key) : context_(context), length_(context.path_.size()) {
  if (!context_.path_.empty()) context_.path_ += '.';
  context_.path_ += key;
}

ReadContext::Step::Step(ReadContext& context, std::size_t index) : context_(context), length_(context.path_.size()) {
  context_.path_ += '[';
  context_.path_ += std::to_string(index);
  context_.path_ += ']';
}

// Cuts the path back to its length before this step, so steps must end in the reverse of the order
// they began, as scoped locals do.
ReadContext::Step::~Step() { context_.path_.resize(length_); }

bool ReadContext::Error(std::string_view reason) {
  errors_.push_back((path_.empty() ? std::string() : path_ + ": ") + std::string(reason));
  return false;
}

void ReadContext::Warning(std::string_view reason) {
  if (reading_) return;
  warnings_.push_back((path_.empty() ? std::string() : path_ + ": ") + std::string(reason));
}

// A duplicate id keeps the class it was first declared with.
bool ReadContext::DeclareId(long long id, TypeKey type) { return declared_.emplace(id, type).second; }

TypeKey ReadContext::DeclaredType(long long id) const {
  const auto found = declared_.find(id);
  return found == declared_.end() ? nullptr : found->second;
}

TypeKey ReadContext::SharedType(long long id) const {
  const auto found = sharedTypes_.find(id);
  return found == sharedTypes_.end() ? nullptr : found->second;
}

void ReadContext::BindId(long long id, Object& object) { bound_[id] = &object; }

Object* ReadContext::Bound(long long id) const {
  const auto found = bound_.find(id);
  return found == bound_.end() ? nullptr : found->second;
}

SceneObject* ReadContext::FindTemplate(std::string_view name) const {
  if (!world_) return nullptr;
  for (SceneObject* object : world_->LiveObjects()) {
    // Names may repeat among templates; the first match in the world's order wins.
    if (object->IsTemplate() && !object->GetTransform().Parent() && object->Name() == name) return object;
  }
  return nullptr;
}

}  // namespace engine
