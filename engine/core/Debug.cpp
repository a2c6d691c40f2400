#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
  std::deque<LogEntry> entries;
  std::size_t dropped = 0;
  bool console = false;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.entries.size() == kKeptEntries) {
    state.entries.pop_front();
    ++state.dropped;
  }
  state.entries.push_back({level, std::string(text)});
  if (state.console) {
    std::printf("%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  }
}

const std::deque<LogEntry>& Debug::Entries() { return State().entries; }
std::size_t Debug::DroppedCount() { return State().dropped; }

void Debug::Clear() {
  State().entries.clear();
  State().dropped = 0;
}

int Debug::Count(std::string_view text) {
  const auto& entries = State().entries;
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

bool Debug::Contains(std::string_view text) { return Count(text) > 0; }
void Debug::SetConsoleOutput(bool enabled) { State().console = enabled; }

}  // namespace engine
