/*
 * Turns the command line, or the parameters of a page's address, into the fields of an Options.
 * Every option is first bound to a field or a local string, then one parse call checks the texts
 * and writes them through those bindings. The window size and the covered edges each fill several
 * fields, so they wait in local strings and are split up once the parse has succeeded. The same
 * parser serves their validators and that later split, so both accept the same texts.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

/// Digits only, up to a bound, so a typo gets one short line rather than the converter's range.
CLI::Validator wholeNumber(long long most) {
  // A validator answers with an error text, and an empty one means accepted. The lambda copies the
  // bound because it runs during the parse, after this function has returned.
  return CLI::Validator(
      [most](std::string& text) -> std::string {
        long long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end pointer matters as much as the error code: "12abc" converts to 12 without an
        // error but stops at the "a", so it is refused here.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
          return "'" + text + "' is not a whole number from 0 to " + std::to_string(most);
        return {};
      },
      "N");
}

CLI::Validator anyInt32() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Reading into a wider type lets 3000000000 convert first and then fail the range test,
        // while -5 passes as a seed.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < INT32_MIN || value > INT32_MAX)
          return "'" + text + "' is not a whole number";
        return {};
      },
      "N");
}

/// WIDTHxHEIGHT in pixels.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion exists only to catch trailing text: "540x960" fills three values and
  // passes, "540x960p" fills four and "540x" two, so both fail.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  // Written only after every check, so a refused text leaves the caller's size as it was.
  width = w;
  height = h;
  return true;
}

CLI::Validator windowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (!parseWindowSize(text, w, h)) return "'" + text + "' is not a window size such as 540x960 (64 to 8192 pixels a side)";
        return {};
      },
      "WxH");
}

/// TOP,RIGHT,BOTTOM,LEFT in whole pixels.
bool parseEdges(const std::string& text, int (&edges)[4]) {
  int e[4] = {};
  char rest = 0;
  // "177,0,102,0" fills four values; a missing number gives fewer and a trailing character gives
  // five.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &e[0], &e[1], &e[2], &e[3], &rest) != 4) return false;
  for (int v : e)
    if (v < 0 || v > 8192) return false;
  std::copy(std::begin(e), std::end(e), std::begin(edges));
  return true;
}

CLI::Validator edges() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int e[4] = {};
        if (!parseEdges(text, e)) return "'" + text + "' is not four pixel counts such as 177,0,102,0 (top, right, bottom, left)";
        return {};
      },
      "T,R,B,L");
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o, bool fromPageAddress) {
  CLI::App app{"Morphfall: slide to morph a falling group of shapes."};
  app.allow_extras(fromPageAddress);
  std::string window;
  app.add_flag("--headless", o.headless, "No window; a fixed frame time of 1/60 s");
  app.add_option("--data-dir", o.dataDir, "Folder for the save files");
  app.add_option("--content", o.contentDir, "The content folder");
  CLI::Option* autoplay = app.add_flag("--autoplay", o.autoplay, "The bot plays");
  app.add_option("--levels", o.levels, "With --autoplay: stop after N level ends")->check(wholeNumber(INT_MAX))->needs(autoplay);
  app.add_option("--seed", o.seed, "Seed of the random source and of the bot")->check(anyInt32());
  // Zero, the default, sets no frame budget: GameRunner compares the count only when it is above
  // zero.
  app.add_option("--frames", o.frames, "Stop after N frames")->check(wholeNumber(LLONG_MAX));
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the last drawn frame (without --frames or --autoplay, end once the screen is drawn)");
  app.add_flag("--idle-bot", o.idleBot, "With --autoplay: the bot starts levels but never slides")->needs(autoplay);
  app.add_option("--bot-mistakes", o.botMistakes,
                 "With --autoplay: the share P of each level's sections in which the bot takes the other "
                 "form than the level's hint (seeded)")
      ->check(CLI::Range(0.0, 1.0))
      ->needs(autoplay);
  app.add_flag("--soak", o.soak, "Check for leaks and logged errors at every start menu");
#ifndef MORPHFALL_WEB
  // In the browser build this option is not registered, so there the parser treats it like any
  // unknown name.
  app.add_flag("--watch", o.watch,
               "Reload the level in play when its scene file or a template it uses changes on disk; an edit that "
               "does not load is reported and the level keeps running");
#endif
  app.add_flag("--frame-stats", o.frameStats,
               "Print the median, mean and 95th percentile time of the world's frames at the end; with --autoplay "
               "also the time of the frames from the first start menu to the bot's last level end");
  app.add_option("--group", o.group,
                 "With --autoplay: grow the player's group to N shapes at the first start menu, as the level-play "
                 "benchmark does")
      ->check(wholeNumber(5000))
      ->needs(autoplay);
  // GameRunner compares these names as text and takes one it does not know for the start menu, so
  // a new name needs its branches there too.
  app.add_option("--screen", o.screen, "Screen to bring up for a screenshot")
      ->check(CLI::IsMember({"start", "level", "victory", "lose", "unlock", "shop"}));
  app.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")->check(windowSize());
  std::string covered;
  app.add_option("--covered-edges", covered,
                 "Pixels of the screen a phone covers at its top, right, bottom and left edges (notch, corners, home bar), "
                 "to preview its safe area")
      ->check(edges());
  app.add_option(
         "--ads", o.ads,
         "How the stand-in ad network's ads end: watched (the default), skipped (rewarded ads closed early) or none (no ad to show)")
      ->check(CLI::IsMember({"watched", "skipped", "none"}));
  app.add_flag("--dev", o.dev, "The developer console and its keys (W wins, L loses, S opens the shop)");
  app.add_flag("--verbose", o.verbose, "Show the debug log on the terminal");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as an exception too, and gives exit code 0. Fields bound to
    // earlier options may already be written by then.
    return app.exit(e);
  }
  // Without allow_extras an unknown parameter has already failed the parse, so leftovers come only
  // from a page's address.
  if (!app.remaining().empty()) {
    std::string ignored;
    for (const std::string& extra : app.remaining()) ignored += (ignored.empty() ? "" : " ") + extra;
    std::printf("the page address has parameters the game does not use, ignored: %s\n", ignored.c_str());
  }
  // The result can be ignored because the validator has accepted this same text. An option not
  // given leaves its string empty, and the defaults in Options stand.
  if (!window.empty()) parseWindowSize(window, o.windowWidth, o.windowHeight);
  if (!covered.empty()) parseEdges(covered, o.coveredEdges);
  return std::nullopt;
}
