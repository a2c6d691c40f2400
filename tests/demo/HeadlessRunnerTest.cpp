// The headless runner (demo) refuses output it cannot write at once, before
// any frame is played, with the reason on standard error and a failing exit.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the demo executable as a child process and judges it only by what a caller of the program
// sees: exit code, standard output and standard error. RunDemo sends both streams to files, reads
// them back into an Outcome and deletes them, so each test works on plain strings. The tests pass
// paths under /proc/self that cannot be written or read as a recording, then look for the reason
// in the error text and for no sign of play in the output.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

Outcome RunDemo(const std::string& arguments) {
  // A folder of this process's own: tests run side by side.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("headless-runner-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path out = dir / "stdout.txt";
  const std::filesystem::path err = dir / "stderr.txt";
  // The paths are quoted against spaces, but the arguments go to the shell as they are, so a
  // caller must quote its own. Input comes from /dev/null, so the child cannot wait on a terminal.
  const std::string command = std::string("\"") + DEMO_EXECUTABLE + "\" " + arguments + " >\"" + out.string() +
                              "\" 2>\"" + err.string() + "\" </dev/null";
  const int status = std::system(command.c_str());
  Outcome outcome;
  // The raw status packs more than the exit code; -1, which no normal exit yields, marks a run
  // without one.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadFile(out);
  outcome.err = ReadFile(err);
  std::filesystem::remove_all(dir);
  return outcome;
}

TEST(HeadlessRunner, OutputThatCannotBeWrittenFailsBeforeTheFirstFrame) {
  // A directory in which nothing can be made, even by root.
  const std::string unwritable = "/proc/self";
  const struct {
    const char* name;
    std::string arguments;
    std::string says;
  } cases[] = {
      {"record", "--record " + unwritable + "/road.txt", "cannot write the recording " + unwritable + "/road.txt"},
      {"record in a missing directory", "--record " + unwritable + "/missing/road.txt",
       "cannot write the recording " + unwritable + "/missing/road.txt"},
      {"shots", "--shots " + unwritable, "--shots"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunDemo(c.arguments);
    EXPECT_NE(outcome.exitCode, 0);
    // A run without a normal exit gives -1, which would pass the check above.
    EXPECT_NE(outcome.exitCode, -1) << "the runner ended by itself";
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out.find("frame "), std::string::npos) << "a frame was played:\n" << outcome.out;
    EXPECT_EQ(outcome.out.find("[info]"), std::string::npos) << "the game started:\n" << outcome.out;
  }
}

TEST(HeadlessRunner, RecordingThatCannotBeReadFailsWithItsReasonOnStandardError) {
  // /proc/self leads to a directory, so the path exists but holds no text to read.
  const Outcome outcome = RunDemo("--replay /proc/self");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("Input recording /proc/self, line 0, column 0: cannot read the input recording "
                             "/proc/self: Is a directory"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(outcome.out.find("frame "), std::string::npos) << outcome.out;
}

}  // namespace
