/*
 * Checks GameModel one operation at a time: the events it raises and their order, the fields left
 * behind, and whether GameModel.save is written. A Recorder turns the model's events into text
 * lines, so a test can compare a whole sequence with one vector of strings. Tests set public
 * fields directly when they want no event, and call the model's methods when they want its
 * behaviour. The save file is named after the asset, so a model gets its asset name before it runs
 * an operation that saves.
 */
#include "game/flow/FlowTypes.h"
#include "game/flow/GameModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Value.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GlobalsModel.h"
#include "support/EngineFixture.h"

namespace {

// The enumerator's value is the index into the name table, so the values have to run from 0
// without gaps, in the order of the names.
std::string stateName(GameState s) { return std::string(eng::EnumNames<GameState>::names[static_cast<size_t>(s)]); }

/// Every event of the model as one line, with what listeners see when it is raised.
struct Recorder {
  std::vector<std::string> lines;
  // State, blend, level and progress are read from the model inside the listener, so their lines
  // prove that the field had changed before the event came. The other numbers are the event's
  // argument, which can be an amount and not a total: AddMoney(10) on 3 gives Money(10) while the
  // field becomes 13. The listeners hold the addresses of the recorder and the model, so neither
  // may move while events can be raised.
  void attach(GameModel& m) {
    auto key = eng::ListenerKey::token(this);
    m.StateChangedEvent.subscribe(key, [this, &m] { lines.push_back("State " + stateName(m.State)); });
    m.ShapeBlendingChangedEvent.subscribe(key, [this, &m] { lines.push_back("Blend " + eng::shortestText(m.shapeBlending())); });
    m.LevelChangedEvent.subscribe(key, [this, &m] { lines.push_back("Level " + std::to_string(m.Level)); });
    m.ProgressChangedEvent.subscribe(key, [this, &m] { lines.push_back("Progress " + eng::shortestText(m.Progress)); });
    m.ScoreChangedEvent.subscribe(key, [this](int32_t v) { lines.push_back("Score(" + std::to_string(v) + ")"); });
    m.MoneyChangedEvent.subscribe(key, [this](int32_t v) { lines.push_back("Money(" + std::to_string(v) + ")"); });
    m.LevelMoneyChangedEvent.subscribe(key, [this](int32_t v) { lines.push_back("LevelMoney(" + std::to_string(v) + ")"); });
    m.HighScoreReachedEvent.subscribe(key, [this] { lines.push_back("HighScore"); });
  }
};

class GameModelTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    model.setAssetName("GameModel");
    recorder.attach(model);
  }
  std::filesystem::path savePath() const { return dataDir() / "GameModel.save"; }
  std::string saved() const { return eng::Files::readText(savePath()).value_or("<none>"); }
  GameModel model;
  Recorder recorder;
};

// Level goes from 4 to 5 and is saved before the level listeners run, so they already read Level 5
// from the file. BestScore rises from 7 to 10 after that save, so the state listeners still read
// 7. The second save comes after them and takes in both the 10 and the Money they set.
TEST_F(GameModelTest, AWinRaisesTheLevelKeepsTheBestScoreAndSavesTwice) {
  model.State = GameState::Game;
  model.Level = 4;
  model.Score = 10;
  model.BestScore = 7;
  model.LevelMul = 3;
  std::vector<std::string> filesSeen;
  auto key = eng::ListenerKey::token(&filesSeen);
  model.LevelChangedEvent.subscribe(key, [&] { filesSeen.push_back(saved()); });
  model.StateChangedEvent.subscribe(key, [&] {
    filesSeen.push_back(saved());
    model.Money = 9;  // a listener's change, saved by the save that follows the listeners
  });
  model.FinishLevel(true);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Level 5", "HighScore", "State LevelCompleted"}));
  EXPECT_EQ(model.BestScore, 10);
  EXPECT_EQ(model.LevelMul, 1);
  // Money is left out while it is 0 and appears once it is 9. Score is 10 throughout and is in
  // none of the texts.
  EXPECT_EQ(filesSeen, (std::vector<std::string>{R"({"BestScore":7,"Level":5})", R"({"BestScore":7,"Level":5})"}));
  EXPECT_EQ(saved(), R"({"BestScore":10,"Level":5,"Money":9})");
}

TEST_F(GameModelTest, FinishLevelOutsideGameChangesNothing) {
  // Unknown is the upper bound, so a new state is covered only if its value is below Unknown's.
  for (int s = 0; s <= static_cast<int>(GameState::Unknown); ++s) {
    auto state = static_cast<GameState>(s);
    if (state == GameState::Game) continue;
    SCOPED_TRACE(stateName(state));
    model.State = state;
    model.Score = 10;
    model.Level = 2;
    model.LevelMul = 3;
    model.FinishLevel(true);
    model.FinishLevel(false);
    EXPECT_EQ(model.State, state);
    EXPECT_EQ(model.Level, 2);
    EXPECT_EQ(model.BestScore, 0);
    EXPECT_EQ(model.LevelMul, 3);
  }
  // The loop sets the fields directly, which raises nothing, so a line here could only come from
  // FinishLevel.
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

// Each operation: its events in order, the fields after it, and whether it saves.
TEST_F(GameModelTest, OperationsRaiseTheirEventsAndSaveWhereTheyShould) {
  using Op = std::function<void(GameModel&)>;
  // setup runs before a recorder is attached, so events it causes do not belong in the events
  // list; check runs after op on the same model.
  struct Row {
    const char* name;
    Op setup;
    Op op;
    std::vector<std::string> events;
    Op check;
    bool saves;
  };
  auto none = [](GameModel&) {};
  // Non-zero values make a reset to 0 visible, and LevelCompleted is a state that none of the rows
  // using this setup ends in.
  auto perLevel = [](GameModel& m) {
    m.Score = 4;
    m.Progress = 0.5f;
    m.LevelMoney = 6;
    m.SetShapeBlending(0.75f);
    m.State = GameState::LevelCompleted;
  };
  auto cleared = [](GameModel& m) {
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.Progress, 0);
    EXPECT_EQ(m.LevelMoney, 0);
  };
  // Money events carry the amount asked for: RemoveMoney(500) on 300 reports 500, although only
  // 300 can go and Money stops at 0.
  const std::vector<Row> rows = {
      {"LoadLevel",
       perLevel,
       [](GameModel& m) { m.LoadLevel(); },
       {"Score(0)", "Progress 0", "LevelMoney(0)", "Blend 0", "State Loading"},
       [&](GameModel& m) {
         cleared(m);
         EXPECT_EQ(m.shapeBlending(), 0);
       },
       false},
      {"LoadLevel with the blend at 0",
       none,
       [](GameModel& m) { m.LoadLevel(); },
       {"Score(0)", "Progress 0", "LevelMoney(0)", "State Loading"},
       none,
       false},
      {"StartMenu keeps the blend",
       perLevel,
       [](GameModel& m) { m.StartMenu(); },
       {"Score(0)", "Progress 0", "LevelMoney(0)", "State StartMenu"},
       [&](GameModel& m) {
         cleared(m);
         // StartMenu clears the level's counters but not the blend, so the 0.75 from perLevel
         // stays and no Blend line is expected.
         EXPECT_EQ(m.shapeBlending(), 0.75f);
       },
       false},
      {"BeginGame",
       perLevel,
       [](GameModel& m) { m.BeginGame(); },
       {"Score(0)", "Progress 0", "LevelMoney(0)", "Blend 0", "State Game"},
       cleared,
       false},
      {"FinishLevel(false)",
       [](GameModel& m) {
         m.State = GameState::Game;
         m.Score = 3;
       },
       [](GameModel& m) { m.FinishLevel(false); },
       {"State LevelFailed"},
       [](GameModel& m) {
         // A loss leaves BestScore at 0 even though Score is 3, yet it still writes the file.
         EXPECT_EQ(m.Level, 0);
         EXPECT_EQ(m.BestScore, 0);
       },
       true},
      {"FinishLevel(true) with Score equal to BestScore",
       [](GameModel& m) {
         // 7 against 7 is no new record: the best score has to be beaten, so no HighScore line is
         // expected.
         m.State = GameState::Game;
         m.Score = 7;
         m.BestScore = 7;
       },
       [](GameModel& m) { m.FinishLevel(true); },
       {"Level 1", "State LevelCompleted"},
       [](GameModel& m) { EXPECT_EQ(m.BestScore, 7); },
       true},
      {"IncreaseLevel",
       [](GameModel& m) { m.Level = 11; },
       [](GameModel& m) { m.IncreaseLevel(); },
       {"Level 12"},
       [](GameModel& m) { EXPECT_EQ(m.DisplayLevel(), "13"); },
       true},
      {"SetScore", none, [](GameModel& m) { m.SetScore(-3); }, {"Score(-3)"}, [](GameModel& m) { EXPECT_EQ(m.Score, -3); }, false},
      {"AddScore outside Game",
       [](GameModel& m) {
         // Outside Game the event still carries the 5 but Score stays 2; in Game the same call
         // makes it 7.
         m.State = GameState::StartMenu;
         m.Score = 2;
       },
       [](GameModel& m) { m.AddScore(5); },
       {"Score(5)"},
       [](GameModel& m) { EXPECT_EQ(m.Score, 2); },
       false},
      {"AddScore in Game",
       [](GameModel& m) {
         m.State = GameState::Game;
         m.Score = 2;
       },
       [](GameModel& m) { m.AddScore(5); },
       {"Score(5)"},
       [](GameModel& m) { EXPECT_EQ(m.Score, 7); },
       false},
      {"SetProgress clamps",
       none,
       [](GameModel& m) {
         m.SetProgress(2);
         m.SetProgress(-1);
         m.SetProgress(0.25f);
       },
       {"Progress 1", "Progress 0", "Progress 0.25"},
       none,
       false},
      {"SetShapeBlending with the current value",
       [](GameModel& m) { m.SetShapeBlending(0.5f); },
       [](GameModel& m) { m.SetShapeBlending(0.5f); },
       {},
       none,
       false},
      {"SetShapeBlending stores without clamping",
       none,
       [](GameModel& m) { m.SetShapeBlending(1.5f); },
       {"Blend 1.5"},
       [](GameModel& m) { EXPECT_EQ(m.shapeBlending(), 1.5f); },
       false},
      {"SetShapeBlending by the smallest step",
       none,
       [](GameModel& m) {
         // The first call stores nothing, so the second is still measured from 0. Twice the
         // smallest value is about 2.8e-45, whose shortest text is 3e-45.
         float tiny = std::numeric_limits<float>::denorm_min();
         m.SetShapeBlending(tiny);      // a difference of exactly the smallest value: no change
         m.SetShapeBlending(2 * tiny);  // more than that: a change
       },
       {"Blend 3e-45"},
       none,
       false},
      {"SetLevelMoney",
       none,
       [](GameModel& m) { m.SetLevelMoney(4); },
       {"LevelMoney(4)"},
       [](GameModel& m) { EXPECT_EQ(m.LevelMoney, 4); },
       false},
      {"AddLevelMoney",
       [](GameModel& m) { m.LevelMoney = 3; },
       [](GameModel& m) { m.AddLevelMoney(2); },
       {"LevelMoney(2)"},
       [](GameModel& m) { EXPECT_EQ(m.LevelMoney, 5); },
       false},
      {"AddMoney",
       [](GameModel& m) { m.Money = 3; },
       [](GameModel& m) { m.AddMoney(10); },
       {"Money(10)"},
       [](GameModel& m) { EXPECT_EQ(m.Money, 13); },
       true},
      {"RemoveMoney more than there is",
       [](GameModel& m) { m.Money = 300; },
       [](GameModel& m) { m.RemoveMoney(500); },
       {"Money(500)"},
       [](GameModel& m) { EXPECT_EQ(m.Money, 0); },
       true},
      {"RemoveMoney",
       [](GameModel& m) { m.Money = 300; },
       [](GameModel& m) { m.RemoveMoney(100); },
       {"Money(100)"},
       [](GameModel& m) { EXPECT_EQ(m.Money, 200); },
       true},
      {"TransferLevelMoney with none",
       [](GameModel& m) { m.Money = 4; },
       [](GameModel& m) { m.TransferLevelMoney(); },
       {},
       [](GameModel& m) { EXPECT_EQ(m.Money, 4); },
       true},
      {"TransferLevelMoney",
       [](GameModel& m) {
         // LevelMoney is emptied and announced first, then its 7 go to Money: 4 + 7 = 11. With
         // nothing to move, as in the row before, no event is raised but the model is still saved.
         m.Money = 4;
         m.LevelMoney = 7;
       },
       [](GameModel& m) { m.TransferLevelMoney(); },
       {"LevelMoney(0)", "Money(7)"},
       [](GameModel& m) {
         EXPECT_EQ(m.Money, 11);
         EXPECT_EQ(m.LevelMoney, 0);
       },
       true},
      {"tutorial steps",
       none,
       [](GameModel& m) {
         // Finishing and failing a step both lead to Game. The last two calls are made when the
         // state is Game already and still raise the event, so listeners must cope with a repeated
         // state.
         m.BeginTutorialStep1();
         m.FinishTutorialStep1();
         m.BeginTutorialStep2();
         m.FailTutorialStep2();
         m.FailTutorialStep1();
         m.FinishTutorialStep2();
       },
       {"State TutorialStep1Started", "State Game", "State TutorialStep2Started", "State Game", "State Game", "State Game"},
       none,
       false},
      {"screens, the same state twice",
       none,
       [](GameModel& m) {
         m.StartAdvertisement();
         m.Unlock();
         m.Shop();
         m.Shop();
       },
       {"State Advertisement", "State ItemUnlocked", "State Shop", "State Shop"},
       none,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GameModel m;
    m.setAssetName("GameModel");
    r.setup(m);
    Recorder rec;
    rec.attach(m);
    // Clears a file left by the previous row, which shares this path, or by setup, so that the
    // check below speaks for op alone.
    std::filesystem::remove(savePath());
    r.op(m);
    EXPECT_EQ(rec.lines, r.events);
    r.check(m);
    EXPECT_EQ(std::filesystem::exists(savePath()), r.saves);
  }
}

TEST_F(GameModelTest, ResetRestoresStartValuesSilently) {
  model.State = GameState::Shop;
  model.Progress = 0.5f;
  model.Score = 1;
  model.LevelMul = 4;
  model.Money = 2;
  model.BestScore = 3;
  model.Level = 5;
  model.LevelMoney = 6;
  model.SetShapeBlending(0.25f);
  // SetShapeBlending above raised a Blend line; dropping it lets the last check on the lines judge
  // Reset alone.
  recorder.lines.clear();
  model.Reset();
  EXPECT_EQ(model.State, GameState::Unknown);
  EXPECT_EQ(model.Progress, 0);
  EXPECT_EQ(model.Score, 0);
  EXPECT_EQ(model.LevelMul, 1);
  EXPECT_EQ(model.Money, 0);
  EXPECT_EQ(model.Level, 0);
  EXPECT_EQ(model.LevelMoney, 0);
  // Reset leaves these two as they were: the best score stays 3 and the blend 0.25.
  EXPECT_EQ(model.BestScore, 3);
  EXPECT_EQ(model.shapeBlending(), 0.25f);
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_EQ(GameModel().State, GameState::Unknown);
}

TEST_F(GameModelTest, DisplayLevelIsOneBased) {
  // The last case is 2147483647 + 1, which does not fit an int32_t, so the sum has to be formed in
  // a wider type.
  const std::pair<int32_t, const char*> cases[] = {{0, "1"}, {11, "12"}, {std::numeric_limits<int32_t>::max(), "2147483648"}};
  for (auto [level, text] : cases) {
    model.Level = level;
    EXPECT_EQ(model.DisplayLevel(), text);
  }
}

TEST_F(GameModelTest, CoinsAndLevelsStopAtTheIntegerLimits) {
  model.Money = std::numeric_limits<int32_t>::max() - 1;
  model.AddMoney(5);
  EXPECT_EQ(model.Money, std::numeric_limits<int32_t>::max());
  model.Money = 10;
  // Removing a negative amount adds: 10 + 2147483648 is past the limit, so Money stops at
  // 2147483647. The smallest int32_t has no positive counterpart in 32 bits, so the sum needs a
  // wider type.
  model.RemoveMoney(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(model.Money, std::numeric_limits<int32_t>::max());
  model.Level = std::numeric_limits<int32_t>::max();
  model.IncreaseLevel();
  EXPECT_EQ(model.Level, std::numeric_limits<int32_t>::max());
}

TEST_F(GameModelTest, TheShippedAssetsHoldTheDefaultsAndAFreshInstallStartsFromThem) {
  registerFlowTypes();
  auto game = world_->assets().get<GameModel>("GameModel");
  ASSERT_TRUE(game);
  auto globals = world_->assets().get<GlobalsModel>("GlobalsModel");
  ASSERT_TRUE(globals);
  EXPECT_EQ(globals->RopeUnlockPrice, 500);
  EXPECT_EQ(globals->RopeUnlockRewardedDiscount, 50);
  EXPECT_EQ(globals->WinMul, 3);
  EXPECT_EQ(game->assetName(), "GameModel");
  EXPECT_EQ(game->State, GameState::Unknown);
  EXPECT_EQ(game->LevelMul, 1);

  game->BestScore = 4;  // as if authored in the asset
  // Nothing in this test has saved the model, so LoadMe has to keep the authored 4 and not put 0
  // in its place.
  SaveMeEx::LoadMe(*game);
  EXPECT_EQ(game->Level, 0);
  EXPECT_EQ(game->Money, 0);
  EXPECT_EQ(game->BestScore, 4);
  EXPECT_EQ(SaveMeEx::GetSavePath(*game), dataDir() / "GameModel.save");
}

}  // namespace
