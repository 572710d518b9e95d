#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// The program's command-line options.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  bool autoplay = false;
  int levels = 0;
  int32_t seed = 1;
  int64_t frames = 0;
  std::string screenshot;
  /// How many times the bot's player leaves the screen untouched (a bot that never plays).
  bool idleBot = false;
  /// With the bot: the share of each level's sections (0..1) in which it takes the wrong form.
  double botMistakes = 0;
  /// Prints the live object and component counts and the resident memory at every start menu,
  /// and fails when they grow after the warm-up or an error was logged.
  bool soak = false;
  /// Reloads the level in play when its scene file or a template it uses changes on disk (the
  /// desktop program only: a page has no content folder to edit).
  bool watch = false;
  /// Prints the median, mean and 95th percentile time of the world's frames (engine, physics and
  /// the draw submission) at the end: the same figure from the desktop and the browser build.
  bool frameStats = false;
  /// With the bot: the player's group grows to this many shapes when the first start menu shows,
  /// as the level-play benchmark grows it (0 keeps the level's own group).
  int group = 0;
  /// The screen to bring up once the start menu shows, for screenshots: start, level, victory,
  /// lose, unlock or shop.
  std::string screen = "start";
  /// The window's size in pixels.
  int windowWidth = 540;
  int windowHeight = 960;
  /// Pixels of the game's screen taken as covered at its top, right, bottom and left edges, as a
  /// phone's notch, rounded corners and home bar cover them: a desktop preview of a phone's safe
  /// area. All zero: the whole window is safe.
  int coveredEdges[4] = {0, 0, 0, 0};
  /// How the stand-in ad network's ads end, to play the paths a player meets with real ads:
  /// watched (every ad to the end), skipped (rewarded ads closed early) or none (no ad to show).
  std::string ads = "watched";
  /// The developer console and its keys.
  bool dev = false;
  /// The debug log on the terminal.
  bool verbose = false;
};

/// Parses argv; on --help or a bad option prints the message and returns the exit code. From a
/// page's address (fromPageAddress) a parameter the game does not know is named and ignored: links
/// shared through chats and campaigns carry parameters of their own (utm_source, fbclid).
std::optional<int> parseOptions(int argc, char** argv, Options& out, bool fromPageAddress = false);
