/*
 * Routes each message into the current world's log, or straight to stderr when there is no world.
 * The level helpers all end in Write, which alone adds entries and keeps the bound. Readers look
 * up the world on each call, so they see the log of whichever one is current.
 */
#include "engine/core/Debug.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
DebugLog* CurrentLog() {
  World* world = World::CurrentOrNull();
  return world ? &world->Log() : nullptr;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

void Print(std::FILE* stream, const LogEntry& entry) {
  std::fprintf(stream, "%s\n", Debug::Line(entry).c_str());
  std::fflush(stream);
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  DebugLog* log = CurrentLog();
  if (!log) {
    Print(stderr, {level, std::string(text)});
    return;
  }
  // Room is made before the push: message 4097 drops the oldest entry and brings dropped to 1.
  if (log->entries.size() == kKeptEntries) {
    log->entries.pop_front();
    ++log->dropped;
  }
  log->entries.push_back({level, std::string(text)});
  if (log->console) Print(stdout, log->entries.back());
}

const std::deque<LogEntry>& Debug::Entries() {
  // An empty static deque gives callers a valid reference when there is no world.
  static const std::deque<LogEntry> none;
  const DebugLog* log = CurrentLog();
  return log ? log->entries : none;
}

std::size_t Debug::DroppedCount() {
  const DebugLog* log = CurrentLog();
  return log ? log->dropped : 0;
}

void Debug::Clear() {
  if (DebugLog* log = CurrentLog()) {
    log->entries.clear();
    log->dropped = 0;
  }
}

int Debug::Count(std::string_view text) {
  // Only kept entries are searched, so a dropped message no longer counts here or in Contains.
  const auto& entries = Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

bool Debug::Contains(std::string_view text) { return Count(text) > 0; }

std::string Debug::Line(const LogEntry& entry) { return Prefix(entry.level) + entry.text; }

void Debug::SetConsoleOutput(bool enabled) {
  if (DebugLog* log = CurrentLog()) {
    log->console = enabled;
  } else {
    // Without a world, Write sends this warning to stderr.
    LogWarning("Debug.SetConsoleOutput: there is no world to print the log of.");
  }
}

}  // namespace engine
