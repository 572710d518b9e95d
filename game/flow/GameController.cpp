/*
 * Runs the cycle of levels: restores the saved game model, loads its current level, and passes
 * play, menu, shop and reward requests on to that model. Creation reads the save and looks up the
 * loader and ad components, which the first load then relies on. Every level load ends in
 * LoadGame, either directly or after an interstitial has reported that it was shown. The model
 * holds the state and level number that the methods share, while reloadAfterShop_ remembers that
 * the next start menu needs a fresh level.
 */
#include "game/flow/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/SaveMeEx.h"
#include "game/devtools/ConsoleCommand.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/flow/HyperLoader.h"
#include "game/monetisation/HyperRewarded.h"
#include "game/monetisation/Rewarded.h"

const eng::TypeInfo& GameController::staticType() {
  // UAConsole scans for the ConsoleCommand markers, so just the three marked methods get a button
  // and a key there.
  static const eng::TypeInfo& t = eng::describe<GameController>("GameController")
                                      .base<eng::Component>()
                                      .order(-1000)
                                      .hidden<&GameController::gameModel>()
                                      .hidden<&GameController::globals>()
                                      .property<&GameController::GameModel>()
                                      .property<&GameController::Globals>()
                                      .field<&GameController::LevelLoader>()
                                      .field<&GameController::hyperRewarded>("HyperRewarded")
                                      .field<&GameController::rewarded>("Rewarded")
                                      .method<&GameController::WinLevel_Cmd>(ConsoleCommand("Win level", "W"))
                                      .method<&GameController::LoseLevel_Cmd>(ConsoleCommand("Lose level", "L"))
                                      .method<&GameController::GotoShop_Cmd>(ConsoleCommand("Open shop", "S"))
                                      .method<&GameController::BeginGame>()
                                      .method<&GameController::StartMenu>()
                                      .method<&GameController::Shop>()
                                      .method<&GameController::Revive>()
                                      .method<&GameController::EndLevelReward>()
                                      .method<&GameController::ItemUnlocked>()
                                      .done();
  return t;
}

void GameController::onCreated() {
  if (!gameModel) {
    eng::Log::error("GameController on '" + object().name() + "' has no game model; the game cannot run");
    return;
  }
  // The save has to be applied before LoadGame reads Level, or play would start from the reset
  // value.
  SaveMeEx::LoadMe(*gameModel);
  eng::World& w = eng::world();
  LevelLoader = w.find<HyperLoader>();
  hyperRewarded = w.find<::HyperRewarded>();
  rewarded = w.find<::Rewarded>();
}

void GameController::onBeforeFirstFrame() { LoadGame(); }

void GameController::LoadGame() {
  // A request made while the model is in Loading is dropped, not queued.
  if (!gameModel || gameModel->State == GameState::Loading) return;
  if (!LevelLoader) {
    eng::Log::error("GameController: no level loader in the loaded scenes; the level cannot load");
    return;
  }
  // A load brings up a fresh level by itself; a shop the console opened before it (its screen
  // closes on the start menu that follows) must not reload the level once more when next closed.
  reloadAfterShop_ = false;
  int32_t level = gameModel->Level;
  gameModel->LoadLevel();
  // The callback captures the model and a loader reference instead of this, so it does not depend
  // on the controller still being there when the load ends.
  std::shared_ptr<::GameModel> model = gameModel;
  eng::Ref<HyperLoader> loader = LevelLoader;
  LevelLoader->LoadLevel(level, [model, loader, level] {
    // The loader played a later level when this one could not load; winning goes on from there.
    if (loader && loader->loadedLevel() > level) model->Level = loader->loadedLevel();
    model->StartMenu();
  });
}

void GameController::BeginGame() { gameModel->BeginGame(); }

void GameController::FinishLevel(bool victory) { gameModel->FinishLevel(victory); }

void GameController::Revive() {
  // LoadGame takes the level number from the model, so the increase must come before the load.
  gameModel->IncreaseLevel();
  NextLevel(false);
}

// Loads whatever level the model holds; a caller that wants another one changes the number first.
// RestartLevel differs only in the handler it subscribes.
void GameController::NextLevel(bool showInterstitial) {
  LoadGameAfterInterstitial(showInterstitial, &GameController::RewardedOnInterstitialShownEvent);
}

void GameController::RestartLevel(bool showInterstitial) {
  LoadGameAfterInterstitial(showInterstitial, &GameController::RewardedOnInterstitialShownEvent_OnLevelLose);
}

void GameController::LoadGameAfterInterstitial(bool showInterstitial, Handler handler) {
  // Without an ad to show, or without either ad component, the load starts at once.
  if (!showInterstitial || !rewarded || !hyperRewarded) {
    LoadGame();
    return;
  }
  // Subscribed before the ad is requested, so an event raised during that call is not missed.
  rewarded->InterstitialShownEvent.subscribe(this, handler);
  hyperRewarded->ShowInterstitial();
}

void GameController::RewardedOnInterstitialShownEvent() {
  LoadGameOnInterstitialShown(&GameController::RewardedOnInterstitialShownEvent);
}

void GameController::RewardedOnInterstitialShownEvent_OnLevelLose() {
  LoadGameOnInterstitialShown(&GameController::RewardedOnInterstitialShownEvent_OnLevelLose);
}

void GameController::LoadGameOnInterstitialShown(Handler handler) {
  // Must name the same handler that was subscribed. Dropping it first means a later interstitial
  // does not trigger another load.
  rewarded->InterstitialShownEvent.unsubscribe(this, handler);
  LoadGame();
}

void GameController::AddLevelMoney(int32_t count) {
  gameModel->AddMoney(count);
  gameModel->AddLevelMoney(count);
}

void GameController::EndLevelReward() {
  // AddLevelMoney has already put the level's money into the total, so only the remaining winMul -
  // 1 shares are paid. With LevelMoney 50, WinMul 3 and LevelMul 1 this adds 100. A WinMul of 1,
  // also the fallback without globals, adds 0.
  int32_t winMul = globals ? globals->WinMul : 1;
  // In 32-bit arithmetic, as the economy was tuned with: an overflow wraps instead of being undefined.
  int32_t amount = static_cast<int32_t>(static_cast<uint32_t>(gameModel->LevelMoney) * static_cast<uint32_t>(winMul - 1) *
                                        static_cast<uint32_t>(gameModel->LevelMul));
  gameModel->AddMoney(amount);
}

void GameController::ItemUnlocked() {
  // The state is set before the event is raised, so listeners that read it see the new one; Shop
  // keeps the same order.
  gameModel->State = GameState::ItemUnlocked;
  gameModel->StateChangedEvent.raise();
}

void GameController::StartMenu() {
  if (reloadAfterShop_) {
    // The console opened the shop over a level that was played or ended: the start menu belongs
    // to a freshly loaded level (the next one after a win), not to the one left behind.
    reloadAfterShop_ = false;
    LoadGame();
    return;
  }
  gameModel->StartMenu();
}

void GameController::Shop() {
  gameModel->State = GameState::Shop;
  gameModel->StateChangedEvent.raise();
}

void GameController::WinLevel_Cmd() { gameModel->FinishLevel(true); }

void GameController::LoseLevel_Cmd() { gameModel->FinishLevel(false); }

void GameController::GotoShop_Cmd() {
  // Read before Shop overwrites it. Opening the shop from the start menu needs no reload, and a
  // running load brings up its own fresh level. From Shop the flag keeps its value, so pressing
  // the key twice during play still leaves the reload pending.
  GameState from = gameModel->State;
  if (from != GameState::StartMenu && from != GameState::Shop && from != GameState::Loading) reloadAfterShop_ = true;
  Shop();
}
