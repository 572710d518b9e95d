#pragma once
#include <string>

namespace test {

/// What one run of the built program left behind.
struct ProgramRun {
  /// -1 when it did not exit by itself (a signal, or the shell could not start it).
  int exitCode = -1;
  /// What it wrote: standard output, with standard error interleaved unless it was dropped.
  std::string out;
};

/// Whether the program's standard error is read with its output, as a terminal shows both.
enum class Errors { Kept, Dropped };

/// Runs the program with the arguments (shell words) and waits for it. With a time limit, a run
/// that should end by itself but hangs ends with exit code 124 instead of holding up the suite.
ProgramRun runProgram(const std::string& args, int timeLimitSeconds = 0, Errors errors = Errors::Kept);

}  // namespace test
