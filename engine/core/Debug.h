#pragma once
// The debug log: three levels, kept by the current world (so each run has its
// own, which tests read), with an optional console printer. A message written
// while no world exists goes to stderr and is not kept. The log keeps the most
// recent entries only, so that a long run holds a bounded log; what is printed
// is every entry.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// A world's log.
struct DebugLog {
  std::deque<LogEntry> entries;  // the kept ones, oldest first
  std::size_t dropped = 0;       // dropped to keep the bound since the last clear
  bool console = false;          // also print every entry to stdout as it is written
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Entries kept in memory; older ones are dropped (and counted).
  static constexpr std::size_t kKeptEntries = 4096;

  // The current world's kept entries, oldest first; none without a world.
  static const std::deque<LogEntry>& Entries();
  // Entries dropped to keep the bound since the last Clear.
  static std::size_t DroppedCount();
  static void Clear();
  // Number of entries whose text equals `text` exactly.
  static int Count(std::string_view text);
  static bool Contains(std::string_view text);
  // Prints every entry of the current world to stdout as it is written.
  static void SetConsoleOutput(bool enabled);
  // An entry as the console shows it: "[info] text", "[warning] text", "[error] text".
  static std::string Line(const LogEntry& entry);
};

}  // namespace engine
