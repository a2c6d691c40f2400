#pragma once
// The debug log: three levels, an in-memory sink that tests read, and an
// optional console printer. Program-wide, like the log of any engine.

#include <string>
#include <string_view>
#include <vector>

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

  static const std::vector<LogEntry>& Entries();
  static void Clear();
  // Number of entries whose text equals `text` exactly.
  static int Count(std::string_view text);
  static bool Contains(std::string_view text);
  // Prints every entry to stdout as it is written ("[info] ...").
  static void SetConsoleOutput(bool enabled);
};

}  // namespace engine
