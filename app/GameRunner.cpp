#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/SoakMonitor.h"
#include "app/bot/AutoplayBot.h"
#include "app/bot/GrowGroup.h"
#ifndef MORPHFALL_WEB
#include "app/watch/LevelWatcher.h"
#endif
#include "engine/core/FieldTraits.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/devtools/UAConsole.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"
#include "game/gameplay/PlayerController.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/quillex/Quillex.h"
#ifdef MORPHFALL_HAS_WINDOW
#include "engine/platform/sdl/DesktopBackends.h"
#include "engine/platform/sdl/SdlPlatform.h"
#endif
#ifdef MORPHFALL_WEB
#include "engine/platform/web/WebBackends.h"
#include "engine/platform/web/WebPlatform.h"
#endif

namespace {
// The data folder's name (~/.local/share/morphfall) and the window's title.
constexpr const char* ProgramName = "morphfall";
constexpr const char* WindowTitle = "Morphfall";

// A window turns SIGTERM and Ctrl-C into its quit event; without one the run would die on the
// spot, with saves still on their way to the disk and its analytics session never ended.
volatile std::sig_atomic_t stopAsked = 0;
void askToStop(int) { stopAsked = 1; }

void stopOnSignals() {
#ifndef MORPHFALL_WEB
  struct sigaction action = {};
  action.sa_handler = askToStop;
  sigemptyset(&action.sa_mask);
  // Kept for a second signal too: timeout(1) sends its SIGTERM to the program and then to the
  // program's whole group, and the run ends at its next frame anyway.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
#endif
}
}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {}

GameRunner::~GameRunner() {
#ifndef MORPHFALL_WEB
  watcher_.reset();
#endif
  soak_.reset();
  bot_.reset();
  ui_.reset();
  world_.reset();
  platform_.reset();
}

bool GameRunner::boot() {
  eng::Files::setProgramName(ProgramName);
  if (!options_.contentDir.empty()) eng::Files::setContentFolder(options_.contentDir);
  // A folder that cannot keep progress, or that another game writes into, would lose the player's
  // saves one by one during play; refusing it now is the honest answer.
  if (eng::WriteResult folder = eng::Files::setPersistentDataFolder(
          options_.dataDir.empty() ? eng::Files::defaultPersistentFolder() : std::filesystem::path(options_.dataDir));
      !folder) {
    std::fprintf(stderr, "morphfall: %s; the game cannot keep progress there and does not start\n", folder.error.c_str());
    return false;
  }
#ifndef MORPHFALL_WEB
  // Saves go to a writer thread: a frame must not wait for the disk. A page has no threads: there
  // each save is written in the frame, then copied to the browser's storage.
  eng::FileWriter::shared().setBackground(true);
#endif
  eng::Random::seed(options_.seed);
  // The terminal is the player's (and the bot's): the debug log shows there only when asked for.
  eng::Log::setConsoleLevel(options_.verbose ? eng::LogLevel::Debug : eng::LogLevel::Warning);

  bool wantWindow = !options_.headless || !options_.screenshot.empty();
#if defined(MORPHFALL_WEB)
  if (wantWindow) platform_ = eng::makeWebPlatform();
#elif defined(MORPHFALL_HAS_WINDOW)
  if (wantWindow) {
    bool offscreen = options_.headless || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    platform_ = eng::makeWindowPlatform(options_.windowWidth, options_.windowHeight, offscreen, WindowTitle);
    if (!platform_) eng::Log::warning("no window could be opened; running headless");
  }
#else
  if (wantWindow) eng::Log::warning("this build has no window support; running headless");
#endif
  if (!platform_) platform_ = std::make_unique<eng::HeadlessPlatform>();
  if (!platform_->hasWindow()) stopOnSignals();

  quillex::QuillexSettings ads;
  if (options_.ads == "skipped") ads.rewardedOutcome = quillex::RewardedOutcome::Skipped;
  if (options_.ads == "none") ads.rewardedFill = ads.interstitialFill = quillex::AdFill::never();
  quillex::Quillex::Instance().bridge().configure(std::move(ads));

  world_ = std::make_unique<eng::World>();
  registerGameTypes();
  prepareWorld(*world_);
#if defined(MORPHFALL_WEB)
  if (platform_->hasWindow()) eng::installWebBackends(*world_);
#elif defined(MORPHFALL_HAS_WINDOW)
  if (platform_->hasWindow()) eng::installDesktopBackends(*world_);
#endif
  ui_ = std::make_unique<eng::UiSystem>(*world_);
  world_->input().setScreenSize({1080, 1920});
#ifdef MORPHFALL_HAS_WINDOW
  // The boot scene's creation hooks lay out against the screen before the first frame's events.
  if (auto* window = dynamic_cast<eng::SdlPlatform*>(platform_.get())) world_->input().setScreenSize(window->playArea().size());
#endif
#ifdef MORPHFALL_WEB
  if (auto* page = dynamic_cast<eng::WebPlatform*>(platform_.get())) {
    world_->input().setScreenSize(page->drawableSize());
    // A player's visit ends with its page, never through finish(): this is where its analytics
    // session ends, and what it wrote goes to the browser's storage while the page still may.
    page->onPageClosing([this] {
      if (!quitHeard_) world_->notifyQuit();
      quitHeard_ = true;
      analyticsservice::AnalyticsClient::instance().flush();
      eng::FileWriter::shared().drain();
      eng::syncWebFiles(true);
    });
    // Back from the back-forward cache the visit goes on, and its next end is heard again.
    page->onPageShown([this] {
      if (!finished_) quitHeard_ = false;
    });
  }
#endif

  std::string list = (eng::Files::contentFolder() / "scenes/build.json").string();
  if (!world_->loadBuildList(list)) return false;
  if (!world_->loadScene(0)) {
    eng::Log::error("the boot scene did not load; nothing to play");
    return false;
  }
  // The game's every state lives in the controller's model: without it nothing would ever start,
  // and the run would wait for ever.
  if (auto* controller = world_->find<GameController>(); !controller || !controller->GameModel()) {
    eng::Log::error("the boot scene has no game controller with a game model (the messages above say why); nothing to play");
    return false;
  }
  // With no level that can load, the game would sit on the loading screen for ever.
  auto* loader = world_->find<HyperLoader>();
  if (!loader) {
    // A loader whose object is switched off loads without a word, so no earlier message need say why.
    eng::Log::error("the boot scene has no active level loader; nothing to play");
    return false;
  }
  loader->LevelListFailedEvent.subscribe(eng::ListenerKey::token(this), [this] { noLevel_ = true; });
  world_->notifyFocus(true);
  // The shipped boot scene keeps the console switched off; a developer's run turns it on before
  // its first frame, when the console gathers its commands.
  if (options_.dev)
    for (UAConsole* console : world_->findAll<UAConsole>()) console->Enabled = true;
  if (options_.autoplay) {
    AutoplayBot::Settings bot;
    bot.seed = options_.seed;
    bot.levels = options_.levels;
    bot.idle = options_.idleBot;
    bot.mistakes = options_.botMistakes;
    // Turning when the group's front reaches a hint keeps a well-steered group whole; the coins
    // check measures play against that.
    bot.hintHeight = AutoplayBot::HintHeight::Front;
    // A grown group is played as the level-play benchmark plays it: by the hints alone, without
    // the stuck group's change of form.
    if (options_.group > 0) bot.unstick = false;
    bot_ = std::make_unique<AutoplayBot>(*world_, bot);
  }
  if (options_.soak) soak_ = std::make_unique<SoakMonitor>();
#ifndef MORPHFALL_WEB
  if (options_.watch) watcher_ = std::make_unique<LevelWatcher>(*world_);
#endif
  return true;
}

void GameRunner::directScreen(int64_t frame) {
  auto* controller = world_->find<GameController>();
  if (!controller || !controller->GameModel()) return;
  GameState state = controller->GameModel()->State;
  if (screenDone_) {
    if (screenReadyFrame_ < 0 && state == screenState()) screenReadyFrame_ = frame;
    return;
  }
  if (options_.screen == "start") {
    screenDone_ = true;
    return;
  }
  if (state == GameState::StartMenu && screenStep_ == 0) {
    screenStep_ = 1;
    screenFrame_ = frame;
    if (options_.screen == "shop") {
      controller->Shop();
      screenDone_ = true;
    } else {
      controller->BeginGame();
    }
  } else if (screenStep_ == 1 && state == GameState::Game && frame - screenFrame_ > 90) {
    // A second and a half of play, so the level is under way before it ends.
    if (options_.screen == "victory" || options_.screen == "unlock") controller->WinLevel_Cmd();
    // The victory's own path to this screen waits for a filled unlock; a screenshot goes straight on.
    if (options_.screen == "unlock") controller->ItemUnlocked();
    if (options_.screen == "lose") controller->LoseLevel_Cmd();
    screenDone_ = true;
  }
}

GameState GameRunner::screenState() const {
  if (options_.screen == "shop") return GameState::Shop;
  if (options_.screen == "level") return GameState::Game;
  if (options_.screen == "victory") return GameState::LevelCompleted;
  if (options_.screen == "lose") return GameState::LevelFailed;
  if (options_.screen == "unlock") return GameState::ItemUnlocked;
  return GameState::StartMenu;
}

bool GameRunner::screenCaptured(int64_t frame) const {
  if (screenReadyFrame_ < 0) return false;
  auto* controller = world_->find<GameController>();
  if (controller && controller->GameModel() && controller->GameModel()->State != screenState()) {
    // A level left untouched can end before its picture is due; waiting would never end.
    eng::Log::warning("the " + options_.screen + " screen closed before its screenshot; the picture shows what followed");
    return true;
  }
  // Long enough for the screen's opening tweens: the victory counts its unlock progress up for two
  // seconds, the level's HUD is there at once (the walk has already played a second and a half).
  int64_t settle = options_.screen == "victory" ? 150 : options_.screen == "level" ? 10 : 60;
  return frame - screenReadyFrame_ >= settle;
}

int GameRunner::run() {
  if (!start()) return 1;
  while (step()) {}
  return finish();
}

bool GameRunner::start() { return boot(); }

bool GameRunner::beginLevelPlay() {
  if (playFirstFrame_ >= 0 || !bot_ || (!options_.frameStats && options_.group == 0)) return true;
  auto* controller = world_->find<GameController>();
  auto* player = world_->find<PlayerController>();
  if (!controller || !controller->GameModel() || controller->GameModel()->State != GameState::StartMenu || !player) return true;
  if (options_.group > 0 && !growGroup(*world_, *player, options_.group)) {
    std::fprintf(stderr, "the group could not be grown to %d shapes on this level's start menu\n", options_.group);
    groupFailed_ = true;
    return false;
  }
  playFirstFrame_ = frame_;
  shapesStart_ = shapesPeak_ = player->activeShapesCount();
  playStart_ = std::chrono::steady_clock::now();
  return true;
}

void GameRunner::watchLevelPlay() {
  if (playFirstFrame_ < 0 || playMs_ >= 0) return;
  if (auto* player = world_->find<PlayerController>()) shapesPeak_ = std::max(shapesPeak_, player->activeShapesCount());
  if (!bot_->finished()) return;
  playMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - playStart_).count();
  playFrames_ = frame_ - playFirstFrame_;
}

void GameRunner::coverEdges() {
  const int(&e)[4] = options_.coveredEdges;
  if (!e[0] && !e[1] && !e[2] && !e[3]) return;
  // Follows the window's size, as a phone's safe area follows its turns.
  const eng::Vec2 s = world_->input().screenSize();
  const float width = std::max(0.0f, s.x - float(e[1] + e[3])), height = std::max(0.0f, s.y - float(e[0] + e[2]));
  eng::Screen::setSafeArea({std::min(float(e[3]), s.x), std::min(float(e[2]), s.y), width, height});
}

bool GameRunner::step() {
  if (!beginLevelPlay()) return false;
  directScreen(frame_);
  if (!platform_->pumpEvents(*world_)) {
    quitHeard_ = true;
    return false;
  }
  if (stopAsked) return false;
  coverEdges();
  if (bot_) bot_->beforeFrame();
  auto t0 = std::chrono::steady_clock::now();
  const float realSeconds = platform_->realFrameSeconds();
  world_->runFrame(platform_->nextFrameSeconds(), realSeconds);
  if (options_.frameStats)
    frameMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  platform_->present(*world_);
  if (bot_) bot_->afterFrame();
  if (soak_) soak_->afterFrame(*world_);
#ifndef MORPHFALL_WEB
  if (watcher_) watcher_->afterFrame(realSeconds);
#endif
  ++frame_;
  if (bot_) watchLevelPlay();
#ifdef MORPHFALL_WEB
  // No writer thread in the browser: queued analytics go to the data folder twice a second, in
  // the frame, and on to the browser's storage with it; with nothing queued the storage is left
  // alone.
  if (auto& analytics = analyticsservice::AnalyticsClient::instance();
      frame_ % 30 == 0 && analytics.queuedCount() > 0 && analytics.flush())
    eng::syncWebFiles();
#endif
  if (options_.frames > 0 && frame_ >= options_.frames) return false;
  // A picture of a screen ends the run once taken; the bot's run ends by its levels instead.
  if (options_.frames == 0 && !options_.screenshot.empty() && !bot_ && platform_->hasWindow() && screenCaptured(frame_)) return false;
  if (bot_ && bot_->finished()) return false;
  if (noLevel_) return false;
  if (!platform_->hasWindow() && !bot_ && options_.frames == 0) {
    // A headless run without the bot and without a frame budget would never end.
    std::fprintf(stderr, "headless run without --autoplay or --frames: nothing to do\n");
    return false;
  }
  return true;
}

int GameRunner::finish() {
  int code = 0;
  if (!options_.screenshot.empty() && !platform_->screenshot(options_.screenshot)) {
    eng::Log::error("could not write the screenshot " + options_.screenshot);
    code = 1;
  }
  // A window closed by the player has told the world already: a second quit would end a second
  // analytics session.
  if (!quitHeard_) world_->notifyQuit();
  quitHeard_ = true;
  finished_ = true;
  analyticsservice::AnalyticsClient::instance().flush();
  eng::FileWriter::shared().drain();
  if (bot_) {
    std::printf("played %d levels, won %d\n", bot_->levelEnds(), bot_->wins());
    if (auto* controller = world_->find<GameController>(); controller && controller->GameModel())
      std::printf("final: level %s, money %d, best score %d, state %s\n", controller->GameModel()->DisplayLevel().c_str(),
                  controller->GameModel()->Money, controller->GameModel()->BestScore,
                  eng::FieldTraits<GameState>::nameOf(controller->GameModel()->State).c_str());
  }
  if (soak_ && !soak_->report()) code = 3;
  // A benchmark's run that never played its grown group must not pass for one that did.
  if (groupFailed_) code = 1;
  if (noLevel_) {
    std::fprintf(stderr, "no level of the level list can be loaded (the messages above say why); the game stops\n");
    code = 4;
  }
  if (options_.frameStats && !frameMs_.empty()) {
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : sorted) sum += ms;
    std::printf("frame stats: %zu frames, median %.3f ms, mean %.3f ms, 95th percentile %.3f ms\n", sorted.size(),
                sorted[sorted.size() / 2], sum / double(sorted.size()), sorted[sorted.size() * 95 / 100]);
  }
  if (options_.frameStats && playMs_ >= 0 && playFrames_ > 0)
    std::printf(
        "level play: %lld frames from the start menu to the last level end, %d shapes at the start, %d at peak, "
        "%.1f ms, %.4f ms a frame\n",
        static_cast<long long>(playFrames_), shapesStart_, shapesPeak_, playMs_, playMs_ / double(playFrames_));
  return code;
}
