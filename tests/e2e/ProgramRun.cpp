/*
 * Runs the program through a shell pipe, collects its output until the pipe closes, then turns the
 * wait status into an exit code.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace test {

ProgramRun runProgram(const std::string& args, int timeLimitSeconds, Errors errors) {
  ProgramRun r;
  std::string cmd = std::string(MORPHFALL_BIN_DIR) + "/morphfall " + args + (errors == Errors::Kept ? " 2>&1" : " 2>/dev/null");
  if (timeLimitSeconds > 0) cmd = "timeout " + std::to_string(timeLimitSeconds) + " " + cmd;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // Comes after reading to the end: closing the pipe earlier could kill a program still writing.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace test
