#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/core/HyperModel.h"
#include "game/flow/GameState.h"

/// The game state: the current state, the player's coins, the level to play and the values of the
/// level being played. Money, BestScore and Level are saved. Every event is raised after the
/// change it reports.
class GameModel : public HyperModel {
 public:
  ENG_REFLECTED();

  GameState State = GameState::Unknown;
  /// Progress through the current level, 0..1.
  float Progress = 0;
  int32_t Score = 0;
  /// Multiplier of the level coins in the end-of-level reward.
  int32_t LevelMul = 1;
  /// The player's coins; never below 0 through RemoveMoney.
  int32_t Money = 0;
  int32_t BestScore = 0;
  /// Zero-based number of the level to play next.
  int32_t Level = 0;
  /// Coins earned in the current level.
  int32_t LevelMoney = 0;

  eng::Event<> StateChangedEvent;
  eng::Event<> ShapeBlendingChangedEvent;
  eng::Event<> LevelChangedEvent;
  eng::Event<> ProgressChangedEvent;
  /// The value passed to SetScore / AddScore.
  eng::Event<int32_t> ScoreChangedEvent;
  /// The amount added or removed, not the new total.
  eng::Event<int32_t> MoneyChangedEvent;
  /// The value passed, or 0 after a transfer.
  eng::Event<int32_t> LevelMoneyChangedEvent;
  eng::Event<> HighScoreReachedEvent;

  /// The shape group's blend value, 0..1 (written only through SetShapeBlending).
  float shapeBlending() const { return shapeBlending_; }
  /// Level + 1 in decimal digits: the level number as players see it.
  std::string DisplayLevel() const;

  /// Back to the start values; BestScore and the blend value stay. Raises nothing.
  void Reset() override;
  /// A negative Level or Money from a file comes back as 0.
  std::vector<std::string> RepairLoaded() override;

  void LoadLevel();
  void StartMenu();
  void BeginGame();
  /// Ends the level, only in state Game: a win raises Level (saved), keeps the best score and
  /// enters LevelCompleted; a loss enters LevelFailed. Saves after the state-change listeners ran.
  void FinishLevel(bool victory);
  /// Level + 1, saved, then LevelChangedEvent.
  void IncreaseLevel();
  void SetScore(int32_t value);
  /// Adds only in state Game; raises ScoreChangedEvent in every state.
  void AddScore(int32_t value);
  /// Stores the value clamped to 0..1.
  void SetProgress(float value);
  /// Stores the value (unclamped) and raises ShapeBlendingChangedEvent only when it changes.
  void SetShapeBlending(float value01);
  void SetLevelMoney(int32_t value);
  void AddLevelMoney(int32_t value);
  /// Adds coins and saves.
  void AddMoney(int32_t value);
  /// Takes coins, never below 0; the event carries the amount asked for. Saves.
  void RemoveMoney(int32_t value);
  /// Banks the level coins into Money when there are any; saves in every case.
  void TransferLevelMoney();
  void BeginTutorialStep1();
  void BeginTutorialStep2();
  void FinishTutorialStep1();
  void FinishTutorialStep2();
  void FailTutorialStep1();
  void FailTutorialStep2();
  void StartAdvertisement();
  void Unlock();
  void Shop();
  float GetProgress() const { return Progress; }
  int32_t GetLevel() const { return Level; }

 private:
  void enter(GameState state);
  void resetLevelValues();
  void save();
  float shapeBlending_ = 0;
};
