#pragma once
// The headless runner's output: whether a file can be written, found out
// before any frame is played rather than after the whole road, and how a
// failure is told (on standard error as well as in the debug log, which the
// runner prints to standard output).

#include <string>

namespace demo {

// Empty when `path` can be written, else the system's reason. Leaves behind
// no file that was not there.
std::string WriteProblem(const std::string& path);

// `text` on standard error and in the debug log as an error.
void ReportError(const std::string& text);

}  // namespace demo
