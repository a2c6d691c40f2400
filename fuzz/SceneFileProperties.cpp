/*
 * Runs a text through the scene reader and tests one of two properties, depending on whether the
 * reader accepts it. Check has to come first, as both helpers use the errors or the scene it
 * leaves in the reader.
 */
#include "fuzz/SceneFileProperties.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/SceneWriter.h"

namespace fuzz {

namespace {
constexpr const char* kFileName = "fuzzed.json";

std::optional<std::string> CheckRefused(const engine::SceneReader& reader) {
  if (reader.Errors().empty()) return "a refused file gives no error";
  for (const std::string& error : reader.Errors()) {
    // Searching from position 0 only makes this a test for a prefix.
    if (error.rfind(std::string(kFileName) + ": ", 0) != 0) return "an error does not name the file: " + error;
  }
  engine::World world;
  world.CreateObject("Before");
  const std::size_t before = world.ObjectCount();
  // Build is called on the refused reader on purpose, to see that it adds nothing to the object
  // already there.
  reader.Build(world);
  if (world.ObjectCount() != before) return "a refused file built objects";
  return std::nullopt;
}

std::optional<std::string> CheckRewrite(const engine::SceneReader& reader) {
  engine::World first;
  // The batch is opened before Build and not ended here, in keeping with the rule in Check that
  // creation hooks stay out.
  first.BeginActivationBatch();
  reader.Build(first);
  const engine::Json written = engine::SceneWriter(first).Write("fuzzed");
  engine::SceneReader again;
  if (!again.Check(written.dump(), kFileName)) return "a written scene does not read back: " + again.Errors().front();
  engine::World second;
  second.BeginActivationBatch();
  again.Build(second);
  if (engine::SceneWriter(second).Write("fuzzed") != written) return "a written scene read back writes out differently";
  return std::nullopt;
}
}  // namespace

std::optional<std::string> SceneFileProperties::Check(std::string_view text) {
  engine::SceneReader reader;
  // The creation hooks stay out: they may change fields, and the property is about files.
  return reader.Check(text, kFileName) ? CheckRewrite(reader) : CheckRefused(reader);
}

}  // namespace fuzz
