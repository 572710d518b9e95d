// The Morphfall program: a window that plays, or a headless run for the bot and the checks.
#include <cstdio>
#include <memory>

#include "app/GameRunner.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  Options options;
  if (auto code = parseOptions(argc, argv, options)) return *code;
  GameRunner runner(options);
  return runner.run();
}
