// The Morphfall program: a window that plays, or a headless run for the bot and the checks. In
// the browser the page's address gives the options and the animation frames run the loop.
#include <cstdio>
#include <memory>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/PageProbe.h"

#ifdef MORPHFALL_WEB
#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/platform/web/QueryArguments.h"
#include "engine/platform/web/WebBackends.h"
#include "engine/platform/web/WebPlatform.h"

extern "C" char* mf_query();

namespace {
GameRunner* running = nullptr;
}

/// For the browser test: the game as PageProbe describes it, or "{}" before the game has started.
/// The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mf_probe() {
  static std::string text;
  text = running && running->world() ? pageProbe(*running->world()) : "{}";
  return text.c_str();
}

int main() {
  char* query = mf_query();
  std::vector<std::string> args = {"morphfall"};
  for (auto& a : eng::queryArguments(query ? query : "")) args.push_back(a);
  std::free(query);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  static Options options;
  if (auto code = parseOptions(int(argv.size()), argv.data(), options, true)) {
    // The console has the reason; the page must not stay on its loading bar without a word.
    const bool help = *code == 0;  // ?help: the options are in the console
    EM_ASM(
        {
          if (Module['mfStopped'])
            Module['mfStopped']($0 ? 'the options are listed in the browser console'
                                   : 'the address asks for something the game cannot do (the browser console says what)');
        },
        help);
    return *code;
  }
  // The data folder is the one the page keeps in IndexedDB.
  if (options.dataDir.empty()) options.dataDir = "/data";
  static GameRunner runner(options);
  running = &runner;
  if (!runner.start()) {
    std::printf("the game could not start; see the lines above\n");
    return 1;
  }
  static auto done = [] {
    int code = runner.finish();
    eng::syncWebFiles();
    std::printf("the run ended with exit code %d\n", code);
  };
  if (auto* web = dynamic_cast<eng::WebPlatform*>(&runner.platform())) {
    web->runFrames([] { return runner.step(); }, done);
    return 0;
  }
  if (options.frameStats && options.autoplay) {
    // A benchmark run: every frame at once, so that the browser's clock, coarsened to a tenth of a
    // millisecond, times thousands of frames between two readings rather than each frame alone.
    while (runner.step()) {}
    done();
    return 0;
  }
  // ?headless (or a browser without WebGL 2): the frames run undrawn, still one per animation frame.
  emscripten_set_main_loop(
      [] {
        if (runner.step()) return;
        emscripten_cancel_main_loop();
        done();
      },
      0, false);
  return 0;
}
#else
int main(int argc, char** argv) {
  Options options;
  if (auto code = parseOptions(argc, argv, options)) return *code;
  GameRunner runner(options);
  return runner.run();
}
#endif
