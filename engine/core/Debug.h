#pragma once
// The debug log: three levels, an in-memory sink that tests read, and an
// optional console printer. Program-wide, like the log of any engine. The
// sink keeps the most recent entries only, so that a long run holds a bounded
// log; what is printed is every entry.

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

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Entries kept in memory; older ones are dropped (and counted).
  static constexpr std::size_t kKeptEntries = 4096;

  // The kept entries, oldest first.
  static const std::deque<LogEntry>& Entries();
  // Entries dropped to keep the bound since the last Clear.
  static std::size_t DroppedCount();
  static void Clear();
  // Number of entries whose text equals `text` exactly.
  static int Count(std::string_view text);
  static bool Contains(std::string_view text);
  // Prints every entry to stdout as it is written ("[info] ...").
  static void SetConsoleOutput(bool enabled);
};

}  // namespace engine
