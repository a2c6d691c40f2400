#pragma once
// Scene files are JSON (nlohmann-json), with object keys kept in the order
// they were written, so that a file reads in declaration order and diffs stay small.

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
