#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/BotHint.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"

namespace {
// How long the bot looks at a screen before it taps, in game seconds: long enough for the
// screen's tweens to settle, short enough to keep a headless run fast.
constexpr double ScreenDwell = 0.6;
constexpr double RetryAfter = 12.0;
constexpr double StuckAfter = 3.0;

const char* stateWord(bool won) { return won ? "won" : "lost"; }
}  // namespace

AutoplayBot::AutoplayBot(eng::World& world, const Settings& settings)
    : world_(world), settings_(settings), rng_(static_cast<uint32_t>(settings.seed) * 2654435761u + 17u) {}

namespace {
/// The level's hints from the top of the course down; a section runs from one hint to the next.
std::vector<BotHint*> hintsTopDown(eng::World& world) {
  std::vector<BotHint*> hints = world.findAll<BotHint>();
  std::stable_sort(hints.begin(), hints.end(),
                   [](BotHint* a, BotHint* b) { return a->object().position().y > b->object().position().y; });
  return hints;
}
}  // namespace

void AutoplayBot::pickMistakes() {
  // A level's hints stand where the level put them: read once as it starts, not every frame.
  hints_.clear();
  for (BotHint* h : hintsTopDown(world_)) hints_.emplace_back(h);
  size_t sections = hints_.size();
  wrongSection_.assign(sections, false);
  double share = std::clamp(settings_.mistakes, 0.0, 1.0);
  if (share <= 0 || sections == 0) return;
  // A source of its own, so the end-screen choices stay those of the same seed without mistakes;
  // the level number in it makes a retried level go wrong where it went wrong before.
  std::mt19937 pick(static_cast<uint32_t>(settings_.seed) * 2246822519u ^ (static_cast<uint32_t>(levelPlayed_) + 1) * 3266489917u);
  std::vector<size_t> order(sections);
  std::iota(order.begin(), order.end(), size_t{0});
  std::shuffle(order.begin(), order.end(), pick);
  auto wrong = static_cast<size_t>(std::lround(share * static_cast<double>(sections)));
  for (size_t i = 0; i < wrong; ++i) wrongSection_[order[i]] = true;
}

void AutoplayBot::releasePointer() {
  eng::Input& in = world_.input();
  in.setPointer(false, in.pointerPosition());
  pressed_ = false;
}

bool AutoplayBot::tap(const std::string& buttonName) {
  for (eng::Button* b : world_.findAll<eng::Button>()) {
    if (b->object().name() != buttonName || !b->isActiveAndEnabled() || !b->isInteractable()) continue;
    auto* rect = b->object().get<eng::RectTransform>();
    if (!rect) continue;
    world_.input().setPointer(true, rect->screenCentre());
    tapPending_ = true;
    return true;
  }
  return false;
}

void AutoplayBot::beforeFrame() {
  eng::Input& in = world_.input();
  if (tapPending_) {
    // The press went down last frame; lifting it on the same spot completes the click.
    in.setPointer(false, in.pointerPosition());
    tapPending_ = false;
    return;
  }
  auto* controller = world_.find<GameController>();
  if (!controller || !controller->GameModel()) return;
  const GameModel& model = *controller->GameModel();
  double inState = eng::Time::gameTime() - stateSince_;
  // A tap that did not take (a screen still fading in) is tried again rather than waited on forever.
  if (choiceMade_ && inState > choiceAt_ + RetryAfter) choiceMade_ = false;
  switch (model.State) {
    case GameState::StartMenu:
      if (inState > ScreenDwell && !choiceMade_) {
        choiceMade_ = true;
        choiceAt_ = inState;
        if (!tap("StartScreenPanel")) controller->BeginGame();
      }
      break;
    case GameState::Game:
      if (!settings_.idle) steer();
      break;
    case GameState::LevelCompleted:
    case GameState::LevelFailed:
    case GameState::ItemUnlocked:
      if (pressed_) releasePointer();
      if (inState > ScreenDwell && !choiceMade_) chooseOnEndScreen();
      break;
    default:
      if (pressed_) releasePointer();
      break;
  }
}

void AutoplayBot::steer() {
  auto* player = world_.find<PlayerController>();
  if (!player || player->activeShapesCount() == 0) return;
  // The group's height decides which of the level's hints applies: the lowest one it has passed.
  float sum = 0;
  float front = std::numeric_limits<float>::max();
  int counted = 0;
  for (auto& s : player->activeShapes()) {
    if (!s) continue;
    float y = s->object().position().y;
    sum += y;
    front = std::min(front, y);
    ++counted;
  }
  if (counted == 0) return;
  float groupY = settings_.hintHeight == HintHeight::Front ? front : sum / static_cast<float>(counted);
  float target = 0.5f;
  for (size_t i = 0; i < hints_.size(); ++i) {
    BotHint* hint = hints_[i].get();
    if (!hint) continue;
    if (hint->object().position().y < groupY) break;
    target = hint->blend;
    if (i < wrongSection_.size() && wrongSection_[i]) target = 1 - target;
  }
  // A group that has stopped falling is stuck on something: like a player, try the other form
  // for a while.
  double now = eng::Time::gameTime();
  if (groupY < lowestY_ - 0.25f) {
    lowestY_ = groupY;
    progressAt_ = now;
  }
  if (settings_.unstick && now - progressAt_ > StuckAfter) {
    target = (now - progressAt_ - StuckAfter) < 2.0 ? 1 - target : target;
    if (now - progressAt_ > StuckAfter + 4.0) progressAt_ = now - StuckAfter + 0.5;
  }
  if (player->invertBlending) target = 1 - target;

  eng::Input& in = world_.input();
  const eng::Vec2 screen = in.screenSize();
  if (!pressed_) {
    pointerX_ = screen.x * 0.5f;
    in.setPointer(true, {pointerX_, screen.y * 0.4f});
    pressed_ = true;
    return;
  }
  float dt = 1.0f / 60.0f;
  float perPixel = player->sensitivity * dt;
  if (perPixel <= 0) return;
  float need = (target - player->blending) / perPixel;
  float step = std::clamp(need, -screen.x * 0.2f, screen.x * 0.2f);
  float next = pointerX_ + step;
  if (next < 0 || next > screen.x) {
    // Out of room: lift the finger and put it down again in the middle, as a player would.
    releasePointer();
    return;
  }
  pointerX_ = next;
  in.setPointer(true, {pointerX_, screen.y * 0.4f});
}

void AutoplayBot::chooseOnEndScreen() {
  auto* controller = world_.find<GameController>();
  const GameModel& model = *controller->GameModel();
  bool watch = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
  choiceMade_ = true;
  choiceAt_ = eng::Time::gameTime() - stateSince_;
  switch (model.State) {
    case GameState::LevelCompleted:
      if (tap(watch ? "ExtraCoinsButton" : "VictoryNoThanksButton")) return;
      if (watch) controller->EndLevelReward();
      controller->NextLevel(!watch);
      break;
    case GameState::LevelFailed:
      if (tap(watch ? "ReviveButton" : "LoseNoThanksButton")) return;
      if (watch) controller->Revive();
      else controller->RestartLevel(true);
      break;
    case GameState::ItemUnlocked:
      if (tap(watch ? "UnlockClaimButton" : "UnlockNoThanksButton")) return;
      controller->NextLevel(!watch);
      break;
    default: break;
  }
}

void AutoplayBot::onLevelEnd(bool won) {
  auto* controller = world_.find<GameController>();
  // Wide arithmetic: a saved level or purse at the 32-bit limit must still print its true figure.
  int64_t coins = static_cast<int64_t>(controller->GameModel()->Money) - moneyAtStart_;
  double seconds = eng::Time::gameTime() - levelStart_;
  ++ended_;
  if (won) ++wins_;
  lastWon_ = won;
  if (!settings_.printLevelEnds) return;
  std::printf("level %lld: %s, coins %lld, %.1f s\n", static_cast<long long>(levelPlayed_) + 1, stateWord(won),
              static_cast<long long>(coins), seconds);
  std::fflush(stdout);
}

void AutoplayBot::afterFrame() {
  auto* controller = world_.find<GameController>();
  if (!controller || !controller->GameModel()) return;
  const GameModel& model = *controller->GameModel();
  int state = static_cast<int>(model.State);
  if (state == lastState_) return;
  int previous = lastState_;
  lastState_ = state;
  stateSince_ = eng::Time::gameTime();
  choiceMade_ = false;
  if (model.State == GameState::Game && previous != static_cast<int>(GameState::Game)) {
    levelStart_ = eng::Time::gameTime();
    lowestY_ = std::numeric_limits<float>::max();
    progressAt_ = levelStart_;
    levelPlayed_ = model.Level;
    moneyAtStart_ = model.Money;
    pickMistakes();
  }
  if (previous == static_cast<int>(GameState::Game)) {
    if (model.State == GameState::LevelCompleted) onLevelEnd(true);
    else if (model.State == GameState::LevelFailed) onLevelEnd(false);
  }
}
