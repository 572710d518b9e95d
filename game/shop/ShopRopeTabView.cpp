/*
 * Sells random ropes in two ways: at once for the full price, or for a reduced price after a
 * rewarded ad. Creation looks up the services and builds the pages; enabling redraws pictures,
 * prices and highlight. A plain press buys straight away, while a rewarded press subscribes to the
 * ad's answer and leaves the purchase to RewardedShown. Both ways show a bought rope through
 * showBought. The flag waiting_ records whether the subscription is in place, and disabling or
 * destroying the tab ends it.
 */
#include "game/shop/ShopRopeTabView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/monetisation/HyperRewarded.h"
#include "game/monetisation/Rewarded.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItemView.h"

const eng::TypeInfo& ShopRopeTabView::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopRopeTabView>("ShopRopeTabView")
                                      .base<ShopTabViewBase>()
                                      .order(100)
                                      .hidden<&ShopRopeTabView::gameController>()
                                      .field<&ShopRopeTabView::UnlockRandomButton>()
                                      .field<&ShopRopeTabView::UnlockRewardedButton>()
                                      .field<&ShopRopeTabView::UnlockRandomText>()
                                      .field<&ShopRopeTabView::UnlockRewardText>()
                                      .hidden<&ShopRopeTabView::rewarded>()
                                      .hidden<&ShopRopeTabView::hyperRewarded>()
                                      .method<&ShopRopeTabView::RefreshButtons>()
                                      .method<&ShopRopeTabView::ButtonUnlockRandom_Clicked>()
                                      .method<&ShopRopeTabView::ButtonUnlockRewarded_Clicked>()
                                      .done();
  return t;
}

void ShopRopeTabView::onCreated() {
  eng::World& w = eng::world();
  rewarded = w.find<::Rewarded>();
  hyperRewarded = w.find<::HyperRewarded>();
  // Needed before RefreshButtons below, which reads the coins through this reference; without it
  // the prices would be compared with 0 coins.
  gameController = w.find<::GameController>();
  PopulateItems();
  RefreshButtons();
}

void ShopRopeTabView::onEnabled() {
  Refresh();
  RefreshButtons();
  ShopController* controller = Controller.get();
  std::shared_ptr<ItemModel> selected = controller ? controller->GetSelectedRope() : nullptr;
  if (!selected) return;
  // Refresh switched the highlights off, so the stored rope is selected anew. Select also leads to
  // OnItemSelected, which sets the tab's Selected.
  for (ShopItemView* view : itemViews())
    if (view->Model == selected) view->Select();
}

void ShopRopeTabView::onDisabled() { stopWaiting(); }

void ShopRopeTabView::onDestroyed() { stopWaiting(); }

// Without a game controller or a game model the player counts as having no coins.
int32_t ShopRopeTabView::money() const {
  ::GameController* gc = gameController.get();
  return gc && gc->GameModel() ? gc->GameModel()->Money : 0;
}

// Without a controller or its globals, the default of a fresh GlobalsModel stands in, so the check
// before the ad still has a discount to work with.
int32_t ShopRopeTabView::discount() const {
  ::GameController* gc = gameController.get();
  return gc && gc->Globals() ? gc->Globals()->RopeUnlockRewardedDiscount : GlobalsModel{}.RopeUnlockRewardedDiscount;
}

void ShopRopeTabView::RefreshButtons() {
  ShopController* controller = Controller.get();
  if (!controller) return;
  bool any = controller->HasUnlockableRopes();
  int32_t full = controller->GetRopeUnlockPrice(false);
  int32_t reduced = controller->GetRopeUnlockPrice(true);
  // Visibility and affordability are separate: both buttons vanish when no rope is left, while a
  // price out of reach only disables its own button. With 80 coins and prices of 100 and 60, both
  // are shown and only the rewarded one can be pressed. Coins equal to the price are enough.
  auto set = [any](eng::SceneObject* holder, bool affordable) {
    if (!holder) return;
    holder->setActive(any);
    if (auto* button = holder->get<eng::Button>()) button->interactable = affordable;
  };
  set(UnlockRandomButton.get(), money() >= full);
  set(UnlockRewardedButton.get(), money() >= reduced);
  if (eng::Text* text = UnlockRandomText.get()) text->text = std::to_string(full);
  if (eng::Text* text = UnlockRewardText.get()) text->text = std::to_string(reduced);
}

// Runs after the purchase, so the pictures and labels are drawn from the new state. A null rope
// still refreshes them but selects nothing and turns no page.
void ShopRopeTabView::showBought(const std::shared_ptr<ItemModel>& rope) {
  SelectFindViewByModel(rope);
  RefreshButtons();
  ScrollToItem(rope);
}

void ShopRopeTabView::ButtonUnlockRandom_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  ShopController* controller = Controller.get();
  // The argument is the discount to check with: 0 for this full-price unlock, discount() for the
  // one after an ad.
  if (!controller || !controller->CanUnlockRandomRope(0)) return;
  showBought(controller->UnlockRandomRope(false));
}

void ShopRopeTabView::ButtonUnlockRewarded_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  ShopController* controller = Controller.get();
  if (!controller || !controller->CanUnlockRandomRope(discount())) return;
  ::Rewarded* r = rewarded.get();
  ::HyperRewarded* placements = hyperRewarded.get();
  if (!r || !placements) {
    eng::Log::errorf("ShopRopeTabView on '{}': no ad service in the loaded scenes; the rewarded unlock cannot be offered",
                     object().name());
    return;
  }
  // A second press while the first answer is outstanding asks again but listens once, so one
  // watched ad never buys two ropes.
  if (!waiting_) {
    r->RewardedShownEvent.subscribe(this, &ShopRopeTabView::RewardedShown);
    waiting_ = true;
  }
  // Follows the subscription, so an answer raised before this call returns is heard as well.
  placements->ShowRewarded("Rope");
}

void ShopRopeTabView::RewardedShown(bool shown) {
  // Ends the wait whatever the answer is, so that the next press can subscribe again.
  stopWaiting();
  if (!shown) return;
  ShopController* controller = Controller.get();
  if (!controller) return;
  // The coins may have dropped below the price while the ad played: then nothing is bought and
  // only the buttons follow the coins.
  if (std::shared_ptr<ItemModel> rope = controller->UnlockRandomRope(true)) showBought(rope);
  else RefreshButtons();
}

// The flag pairs one unsubscribe with one subscribe and lets this be called repeatedly, as when
// the tab is disabled and then destroyed.
void ShopRopeTabView::stopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  if (::Rewarded* r = rewarded.get()) r->RewardedShownEvent.unsubscribe(this, &ShopRopeTabView::RewardedShown);
}
