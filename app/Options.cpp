#include "app/Options.h"

#include <CLI/CLI.hpp>

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Morphfall: slide to morph a falling group of shapes."};
  app.add_flag("--headless", o.headless, "No window; a fixed frame time of 1/60 s");
  app.add_option("--data-dir", o.dataDir, "Folder for the save files");
  app.add_option("--content", o.contentDir, "The content folder");
  app.add_flag("--autoplay", o.autoplay, "The bot plays");
  app.add_option("--levels", o.levels, "Stop after N level ends")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "Seed of the random source and of the bot");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last drawn frame");
  app.add_flag("--idle-bot", o.idleBot, "With --autoplay: the bot starts levels but never slides");
  app.add_option("--bot-mistakes", o.botMistakes,
                 "With --autoplay: the share P of each level's sections in which the bot takes the other "
                 "form than the level's hint (seeded)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_flag("--soak", o.soak, "Check for leaks and logged errors at every start menu");
  app.add_option("--screen", o.screen, "Screen to bring up for a screenshot")
      ->check(CLI::IsMember({"start", "level", "victory", "lose", "shop"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}
