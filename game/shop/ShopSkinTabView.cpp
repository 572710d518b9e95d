/*
 * Turns a watched ad into an owned skin and keeps the tab's two buttons in step with the
 * highlighted picture. Highlighting a picture leads to OnItemSelected, which picks the button from
 * the item's state. A press on the claim button copies Selected into claimed_, subscribes and asks
 * for the ad; RewardedShown then buys that skin through the controller and redraws the pictures.
 * waiting_ records whether the subscription exists, and stopWaiting ends it on an answer, on
 * disable and on destruction.
 */
#include "game/shop/ShopSkinTabView.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/HyperCore.h"
#include "game/monetisation/HyperRewarded.h"
#include "game/monetisation/Rewarded.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItemView.h"

const eng::TypeInfo& ShopSkinTabView::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopSkinTabView>("ShopSkinTabView")
                                      .base<ShopTabViewBase>()
                                      .field<&ShopSkinTabView::UnlockByPlayButton>()
                                      .field<&ShopSkinTabView::UnlockRewardedButton>()
                                      .hidden<&ShopSkinTabView::rewarded>()
                                      .hidden<&ShopSkinTabView::hyperRewarded>()
                                      .method<&ShopSkinTabView::ButtonUnlockRewardedSkin_Clicked>()
                                      .done();
  return t;
}

namespace {
void setShown(const eng::Ref<eng::SceneObject>& o, bool shown) {
  if (eng::SceneObject* p = o.get()) p->setActive(shown);
}
}  // namespace

void ShopSkinTabView::onCreated() {
  eng::World& w = eng::world();
  rewarded = w.find<::Rewarded>();
  hyperRewarded = w.find<::HyperRewarded>();
  PopulateItems();
}

void ShopSkinTabView::onEnabled() {
  // Refreshing a picture turns its highlight off, so this runs before the selected skin is
  // highlighted below.
  Refresh();
  ShopController* controller = Controller.get();
  setShown(UnlockByPlayButton, controller && controller->CanUnlockRandomRope(0));
  setShown(UnlockRewardedButton, false);
  std::shared_ptr<ItemModel> selected = controller ? controller->GetSelectedSkin() : nullptr;
  if (!selected) return;
  // Selecting the picture reports back to OnItemSelected, which replaces the button visibility set
  // above.
  for (ShopItemView* view : itemViews())
    if (view->Model == selected) view->Select();
}

void ShopSkinTabView::onDisabled() { stopWaiting(); }

void ShopSkinTabView::onDestroyed() { stopWaiting(); }

void ShopSkinTabView::OnItemSelected(const std::shared_ptr<ItemModel>& item) {
  ShopTabViewBase::OnItemSelected(item);
  if (!item) return;
  if (item->IsPurchased) {
    setShown(UnlockByPlayButton, false);
    setShown(UnlockRewardedButton, false);
  } else {
    setShown(UnlockByPlayButton, !item->IsUnlocked());
    setShown(UnlockRewardedButton, item->IsUnlocked());
  }
}

void ShopSkinTabView::ButtonUnlockRewardedSkin_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  ::Rewarded* r = rewarded.get();
  ::HyperRewarded* placements = hyperRewarded.get();
  if (!r || !placements) {
    eng::Log::errorf("ShopSkinTabView on '{}': no ad service in the loaded scenes; the skin cannot be claimed", object().name());
    return;
  }
  // Listens once however often it is pressed, so one watched ad grants one claim.
  if (!waiting_) {
    r->RewardedShownEvent.subscribe(this, &ShopSkinTabView::RewardedShown);
    waiting_ = true;
  }
  // The ad pays for the skin it was last asked for: the shop stays live until the answer comes,
  // and a picture tapped meanwhile (even a locked one) must not become the skin granted, while a
  // press after a request that found no ad asks for the skin highlighted now.
  claimed_ = Selected;
  // Asked last, so the listener and claimed_ are in place even if the answer arrives during this
  // call.
  placements->ShowRewarded("Skin");
}

void ShopSkinTabView::RewardedShown(bool shown) {
  // Moved out first, because stopWaiting clears claimed_ and the skin would be lost before it is
  // bought.
  const std::shared_ptr<ItemModel> skin = std::move(claimed_);
  stopWaiting();
  if (!shown) return;
  ShopController* controller = Controller.get();
  if (!controller || !skin) return;
  // Bought before the pictures are refreshed, so that they read the skin as owned.
  controller->PurchaseItem(skin);
  ShopItemView* found = nullptr;
  for (ShopItemView* view : eng::world().findAll<ShopItemView>()) {
    view->Refresh();
    if (view->Model == skin) found = view;
  }
  // Selected only after the loop, since a later Refresh would turn the highlight off again.
  if (found) found->Select();
  setShown(UnlockByPlayButton, false);
  setShown(UnlockRewardedButton, false);
}

void ShopSkinTabView::stopWaiting() {
  // The flag makes repeated calls harmless, for instance a disable followed by destruction.
  if (!waiting_) return;
  waiting_ = false;
  claimed_.reset();
  if (::Rewarded* r = rewarded.get()) r->RewardedShownEvent.unsubscribe(this, &ShopSkinTabView::RewardedShown);
}
