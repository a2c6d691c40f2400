/*
 * Wraps the status sink so that a reported line raises a flag, which the end-of-frame call turns
 * into one hash line and lowers again; the closing line ignores the flag.
 */
#include "demo/harness/StateHashLog.h"

#include "engine/scene/World.h"

#include <cinttypes>
#include <cstdio>

namespace demo {

StateHashLog::StateHashLog(const engine::World& world, LineSink out) : world_(world), out_(std::move(out)) {}

StateHashLog::LineSink StateHashLog::Watch(LineSink status) {
  // Unwrapped, the flag stays down, so AfterFrame never calls the empty sink.
  if (!out_) return status;
  return [this, status = std::move(status)](const std::string& line) {
    status(line);
    eventThisFrame_ = true;
  };
}

void StateHashLog::AfterFrame() {
  if (!eventThisFrame_) return;
  eventThisFrame_ = false;
  Write();
}

void StateHashLog::Finish() {
  if (out_) Write();
}

std::string StateHashLog::Line(std::uint64_t frame, std::uint64_t hash) {
  char text[64];
  std::snprintf(text, sizeof text, "hash %" PRIu64 " %016" PRIx64, frame, hash);
  return text;
}

void StateHashLog::Write() { out_(Line(world_.GetTime().frameCount, world_.StateHash())); }

}  // namespace demo
