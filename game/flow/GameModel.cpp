/*
 * Holds the rules by which coins, level, score and game state change. A change is stored first and
 * announced by its event afterwards, so a listener that reads the model sees the new value. Coin
 * and level changes also write the save, while score, progress and level coins are zeroed whenever
 * a level loads, the menu opens or play begins. FinishLevel closes the cycle that LoadLevel,
 * StartMenu and BeginGame open, and it acts only on a level in play.
 */
#include "game/flow/GameModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FileWriter.h"
#include "engine/core/Type.h"
#include "game/core/SaveMeAttribute.h"
#include "game/core/SaveMeEx.h"

namespace {
// Coins and levels stop at the 32-bit limits instead of wrapping into negative numbers.
int32_t saturated(int64_t v) {
  // The caller must widen to 64 bits before adding, or the sum has already overflowed on arrival.
  // Money at 2147483647 plus 5 arrives as 2147483652 and returns as 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

const eng::TypeInfo& GameModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<GameModel>("GameModel")
                                      .base<HyperModel>()
                                      .property<&GameModel::shapeBlending>()
                                      .field<&GameModel::State>()
                                      .field<&GameModel::Progress>()
                                      .field<&GameModel::Score>()
                                      .field<&GameModel::LevelMul>()
                                      .field<&GameModel::Money>(SaveMeAttribute{})
                                      .field<&GameModel::BestScore>(SaveMeAttribute{})
                                      .field<&GameModel::Level>(SaveMeAttribute{})
                                      .field<&GameModel::LevelMoney>()
                                      .property<&GameModel::DisplayLevel>()
                                      .done();
  return t;
}

// Widened before the addition, so even the highest Level, 2147483647, gives "2147483648" instead
// of overflowing.
std::string GameModel::DisplayLevel() const { return std::to_string(static_cast<int64_t>(Level) + 1); }

void GameModel::Reset() {
  State = GameState::Unknown;
  Progress = 0;
  Score = 0;
  LevelMul = 1;
  Money = 0;
  Level = 0;
  LevelMoney = 0;
}

std::vector<std::string> GameModel::RepairLoaded() {
  // A negative level maps onto no level a player can reach, and negative coins cannot be earned.
  std::vector<std::string> changed;
  keepLoadedWithin("Level", Level, 0, std::numeric_limits<int32_t>::max(), changed);
  keepLoadedWithin("Money", Money, 0, std::numeric_limits<int32_t>::max(), changed);
  return changed;
}

void GameModel::enter(GameState state) {
  // There is no test for an unchanged state: entering the current state again raises the event
  // again.
  State = state;
  StateChangedEvent.raise();
}

void GameModel::resetLevelValues() {
  // The setters are used so that each value's listeners hear of the zero. Level coins not yet
  // moved by TransferLevelMoney are dropped here.
  SetScore(0);
  SetProgress(0);
  SetLevelMoney(0);
}

void GameModel::save() { SaveMeEx::SaveMe(*this); }

void GameModel::LoadLevel() {
  resetLevelValues();
  SetShapeBlending(0);
  enter(GameState::Loading);
}

void GameModel::StartMenu() {
  resetLevelValues();
  enter(GameState::StartMenu);
}

void GameModel::BeginGame() {
  resetLevelValues();
  SetShapeBlending(0);
  enter(GameState::Game);
}

void GameModel::FinishLevel(bool victory) {
  // Makes repeated calls harmless. LevelController reports a loss on every frame while the group
  // is empty; the first call leaves Game and the later ones stop here.
  if (State != GameState::Game) return;
  if (victory) {
    // Runs while State is still Game, so listeners of LevelChangedEvent see Game, and listeners of
    // the state change below already find the next level's number in Level.
    IncreaseLevel();
    if (Score > BestScore) {
      BestScore = Score;
      HighScoreReachedEvent.raise();
    }
    LevelMul = 1;
    State = GameState::LevelCompleted;
  } else {
    State = GameState::LevelFailed;
  }
  StateChangedEvent.raise();
  // IncreaseLevel saved before BestScore was updated, so a new best score needs this second save.
  save();
  // The level's end is a pause the player expects; every save it caused is on disk after it.
  eng::FileWriter::shared().drain();
}

void GameModel::IncreaseLevel() {
  Level = saturated(static_cast<int64_t>(Level) + 1);
  save();
  LevelChangedEvent.raise();
}

void GameModel::SetScore(int32_t value) {
  Score = value;
  ScoreChangedEvent.raise(value);
}

void GameModel::AddScore(int32_t value) {
  if (State == GameState::Game) Score = saturated(static_cast<int64_t>(Score) + value);
  ScoreChangedEvent.raise(value);
}

void GameModel::SetProgress(float value) {
  Progress = std::clamp(value, 0.0f, 1.0f);
  ProgressChangedEvent.raise();
}

void GameModel::SetShapeBlending(float value01) {
  // Callers may set the blend every frame, as LevelController does, and an unchanged value stops
  // here without an event. The negated comparison also turns away NaN, since a comparison with NaN
  // is false.
  if (!(std::abs(value01 - shapeBlending_) > std::numeric_limits<float>::denorm_min())) return;
  shapeBlending_ = value01;
  ShapeBlendingChangedEvent.raise();
}

void GameModel::SetLevelMoney(int32_t value) {
  LevelMoney = value;
  LevelMoneyChangedEvent.raise(value);
}

void GameModel::AddLevelMoney(int32_t value) {
  LevelMoney = saturated(static_cast<int64_t>(LevelMoney) + value);
  LevelMoneyChangedEvent.raise(value);
}

void GameModel::AddMoney(int32_t value) {
  Money = saturated(static_cast<int64_t>(Money) + value);
  MoneyChangedEvent.raise(value);
  save();
}

void GameModel::RemoveMoney(int32_t value) {
  // The floor is applied before narrowing: 30 coins less 50 gives -20, which becomes 0.
  Money = saturated(std::max<int64_t>(static_cast<int64_t>(Money) - value, 0));
  MoneyChangedEvent.raise(value);
  save();
}

void GameModel::TransferLevelMoney() {
  if (LevelMoney >= 1) {
    // Both totals are changed before either event, so no listener sees the coins counted twice or
    // missing. With 12 level coins and 100 banked, the model holds 0 and 112 when the events carry
    // 0 and 12.
    int32_t m = LevelMoney;
    LevelMoney = 0;
    Money = saturated(static_cast<int64_t>(Money) + m);
    LevelMoneyChangedEvent.raise(0);
    MoneyChangedEvent.raise(m);
  }
  save();
}

void GameModel::BeginTutorialStep1() { enter(GameState::TutorialStep1Started); }
void GameModel::BeginTutorialStep2() { enter(GameState::TutorialStep2Started); }
// Finishing or failing a tutorial step returns to Game without resetLevelValues, so score,
// progress and level coins carry on, unlike in BeginGame.
void GameModel::FinishTutorialStep1() { enter(GameState::Game); }
void GameModel::FinishTutorialStep2() { enter(GameState::Game); }
void GameModel::FailTutorialStep1() { enter(GameState::Game); }
void GameModel::FailTutorialStep2() { enter(GameState::Game); }
void GameModel::StartAdvertisement() { enter(GameState::Advertisement); }
void GameModel::Unlock() { enter(GameState::ItemUnlocked); }
void GameModel::Shop() { enter(GameState::Shop); }
