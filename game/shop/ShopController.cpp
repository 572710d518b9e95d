#include "game/shop/ShopController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemListCheck.h"
#include "game/shop/ItemModel.h"
#include "game/util/ListEx.h"

namespace {

using ItemPtr = std::shared_ptr<ItemModel>;

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int32_t saturated(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The rewarded price was tuned with float maths that rounds exact halves to the even neighbour;
// done by hand so that no floating-point mode set elsewhere can change a price.
int32_t roundHalfToEven(float x) {
  float whole = std::floor(x);
  float rest = x - whole;
  // The rest decides: 2.5 gives whole 2 and rest 0.5, and 2 is even, so it stays 2; 3.5 gives 3,
  // which is odd, and goes up to 4.
  if (rest > 0.5f) whole += 1.0f;
  else if (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f) whole += 1.0f;
  return saturated(static_cast<int64_t>(whole));
}

}  // namespace

const eng::TypeInfo& ShopController::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopController>("ShopController")
                                      .base<HyperController>()
                                      .hidden<&ShopController::gameController>()
                                      .hidden<&ShopController::gameModel>()
                                      .field<&ShopController::Model>()
                                      .done();
  return t;
}

void ShopController::onCreated() {
  gameController = eng::world().find<::GameController>();
  gameModel = gameController ? gameController->GameModel() : nullptr;
  if (!gameModel)
    eng::Log::errorf("ShopController on '{}': no GameController with a game model in the loaded scenes; no rope can be bought",
                     object().name());
  if (!Model) {
    eng::Log::errorf("ShopController on '{}' has no inventory (Model is not set); the shop stays empty", object().name());
    return;
  }
  SaveMeEx::LoadMe(*Model);
  for (const ItemPtr& item : Model->Items)
    if (item) SaveMeEx::LoadMe(*item);
  dropSelectionNotOwned(ItemType::Skin);
  dropSelectionNotOwned(ItemType::Rope);
  for (const ItemListCheck::Finding& f : ItemListCheck::Check(*Model)) eng::Log::warningf("{}: {}", f.asset, f.problem);
}

void ShopController::dropSelectionNotOwned(ItemType type) {
  // Only owned items are ever stored, so a stored one that is not owned comes from a damaged item
  // file that was set aside (the item reads as never bought) or from a hand-edited inventory.
  // Worn anyway, it would dress the shapes in an item the shop shows locked; the default of the
  // type stands in until the player picks again, and the file keeps the id until then.
  std::optional<std::string>& id = type == ItemType::Skin ? Model->SelectedSkinId : Model->SelectedRopeId;
  ItemPtr item = type == ItemType::Skin ? Model->SelectedSkin() : Model->SelectedRope();
  if (!item || (item->Type == type && item->IsPurchased)) return;
  const char* kind = type == ItemType::Skin ? "skin" : "rope";
  eng::Log::warningf("{}: \"{}\" names {}, which is not an owned {}; the default {} is used", SaveMeEx::GetSavePath(*Model).string(),
                     type == ItemType::Skin ? "SelectedSkinId" : "SelectedRopeId", item->assetName(), kind, kind);
  id.reset();
}

// The queries below go through this list and so need no null checks. The list is new but the items
// are shared: a change made through it reaches the inventory's own item.
std::vector<ItemPtr> ShopController::items() const {
  std::vector<ItemPtr> out;
  if (!Model) return out;
  for (const ItemPtr& item : Model->Items)
    if (item) out.push_back(item);
  return out;
}

ItemPtr ShopController::GetDefaultSkin() const {
  for (const ItemPtr& item : items())
    if (item->IsDefault && item->Type == ItemType::Skin) return item;
  return nullptr;
}

ItemPtr ShopController::GetDefaultRope() const {
  for (const ItemPtr& item : items())
    if (item->IsDefault && item->Type == ItemType::Rope) return item;
  return nullptr;
}

ItemPtr ShopController::GetSelectedSkin() const {
  // A saved id that no longer matches an item gives null here and falls through to the default.
  if (ItemPtr selected = Model ? Model->SelectedSkin() : nullptr) return selected;
  return GetDefaultSkin();
}

ItemPtr ShopController::GetSelectedRope() const {
  if (ItemPtr selected = Model ? Model->SelectedRope() : nullptr) return selected;
  return GetDefaultRope();
}

std::vector<ItemPtr> ShopController::Select(ItemType type) const {
  std::vector<ItemPtr> out;
  for (const ItemPtr& item : items())
    if (item->Type == type) out.push_back(item);
  std::stable_sort(out.begin(), out.end(), [](const ItemPtr& a, const ItemPtr& b) { return a->Order < b->Order; });
  return out;
}

int32_t ShopController::ropeUnlockPrice() const {
  const auto& globals = gameController ? gameController->Globals() : nullptr;
  // Without globals the price is the one a freshly constructed GlobalsModel holds.
  return globals ? globals->RopeUnlockPrice : GlobalsModel{}.RopeUnlockPrice;
}

int32_t ShopController::ropeUnlockRewardedDiscount() const {
  const auto& globals = gameController ? gameController->Globals() : nullptr;
  return globals ? globals->RopeUnlockRewardedDiscount : GlobalsModel{}.RopeUnlockRewardedDiscount;
}

int32_t ShopController::money() const { return gameModel ? gameModel->Money : 0; }

// With 3 ropes owned and a base price of 500 the full price is 1500. A rewarded discount of 30
// means 30 percent is paid: 1500 × 30 = 45000, × 0.01 = 450. With no rope owned the price is 0.
int32_t ShopController::GetRopeUnlockPrice(bool isDiscount) const {
  int64_t owned = 0;
  for (const ItemPtr& rope : Select(ItemType::Rope))
    if (rope->IsPurchased) ++owned;
  // Products that leave 32 bits stop at the limit: an absurd price, never a negative one.
  int32_t full = saturated(owned * ropeUnlockPrice());
  if (!isDiscount) return full;
  // Multiplied in 64 bits and clamped before the float conversion, so a huge price cannot overflow
  // on the way.
  int32_t scaled = saturated(static_cast<int64_t>(full) * ropeUnlockRewardedDiscount());
  float share = static_cast<float>(scaled) * 0.01f;
  return roundHalfToEven(share);
}

// The one rule for what is left to buy; the availability checks and the random picks share it and
// so cannot disagree.
std::vector<ItemPtr> ShopController::buyableRopes() const {
  std::vector<ItemPtr> out;
  for (const ItemPtr& item : items())
    if (item->Type == ItemType::Rope && !item->IsPurchased) out.push_back(item);
  return out;
}

bool ShopController::CanUnlockRandomRope(int32_t discountPercentage) const {
  bool anyLeft = !buyableRopes().empty();
  bool affordable;
  if (discountPercentage <= 0) {
    // Without a discount the comparison stays in whole numbers, free of float rounding.
    affordable = money() >= ropeUnlockPrice();
  } else {
    // 32-bit floats, with the share as one multiply-add rounded once, as the phones the economy
    // was tuned on compute it: rounding the product on its own would make 30 % ask 71 coins of a
    // 100-coin base price instead of 70.
    float share = std::fmaf(static_cast<float>(discountPercentage), -0.01f, 1.0f);
    // A full discount leaves a residue of the rounded 0.01 (1.1e-5 coins of a 500 price): it asks
    // for nothing, so it is free to a player without coins.
    float need = discountPercentage >= 100 ? 0.0f : share * static_cast<float>(ropeUnlockPrice());
    // For 25 percent off a base of 500 the share is 0.75 and the need 375: 375 coins pass, 374 do
    // not.
    affordable = need <= static_cast<float>(money());
  }
  return affordable && anyLeft;
}

bool ShopController::HasUnlockableRopes() const { return !buyableRopes().empty(); }

bool ShopController::CanUnlockAnySkin() const {
  for (const ItemPtr& item : items())
    if (item->Type == ItemType::Skin && !item->IsPurchased) return true;
  return false;
}

ItemPtr ShopController::GetRandomPurchasableRope() const {
  std::vector<ItemPtr> ropes = buyableRopes();
  // RandomElement is asked only when the list holds something.
  return ropes.empty() ? nullptr : ListEx::RandomElement(ropes);
}

ItemPtr ShopController::GetCurrentUnlockableItem() const {
  std::vector<ItemPtr> filling;
  // An item leaves this list on reaching 100, so the next by UnlockOrder takes over without any
  // stored position. Equal orders keep the inventory's order.
  for (const ItemPtr& item : items())
    if (item->Unlockable && !item->IsUnlocked()) filling.push_back(item);
  std::stable_sort(filling.begin(), filling.end(), [](const ItemPtr& a, const ItemPtr& b) { return a->UnlockOrder < b->UnlockOrder; });
  return filling.empty() ? nullptr : filling.front();
}

void ShopController::IncreaseUnlockProgress() {
  ItemPtr item = GetCurrentUnlockableItem();
  if (!item) return;
  // Added in 64 bits and then clamped. An item at 90 with an amount of 25 stops at 100, and the 15
  // left over do not pass to the next item.
  item->UnlockProgress =
      static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(item->UnlockProgress) + item->UnlockAmount, 0, 100));
  SaveMeEx::SaveMe(*item);
}

// Takes no money; the caller settles the price. IsPurchased must be set before SaveSelectedItem,
// which ignores an item that is not owned.
void ShopController::PurchaseItem(const ItemPtr& item) {
  if (!item) return;
  item->IsPurchased = true;
  SaveMeEx::SaveMe(*item);
  SaveSelectedItem(item);
}

void ShopController::SaveSelectedItem(const ItemPtr& itemModel) {
  if (!itemModel || !itemModel->IsPurchased || !Model) return;
  // Raises ItemSelectedEvent before the inventory is saved, so listeners run ahead of the write.
  Model->SaveSelectItem(itemModel);
  SaveMeEx::SaveMe(*Model);
}

ItemPtr ShopController::UnlockRandomRope(bool isDiscount) {
  // Passing this also means a rope is left, which the random pick and the use of its result below
  // rely on.
  if (!CanUnlockRandomRope(isDiscount ? ropeUnlockRewardedDiscount() : 0)) return nullptr;
  // Read before the purchase, because the new rope raises the owned count: with 2 owned at a base
  // of 500 the price is 1000, and asking afterwards would give 1500.
  int32_t price = GetRopeUnlockPrice(isDiscount);
  ItemPtr rope = ListEx::RandomElement(buyableRopes());
  PurchaseItem(rope);
  SaveMeEx::SaveMe(*rope);
  if (gameModel) gameModel->RemoveMoney(price);
  return rope;
}

void ShopController::SuggestUnlock(const ItemPtr& item) {
  if (!item) return;
  // GetLastUnlockedItemToShow skips items with this flag, so saving it keeps the offer from coming
  // back in a later session.
  item->UnlockSuggested = true;
  SaveMeEx::SaveMe(*item);
}

ItemPtr ShopController::GetLastUnlockedItemToShow() const {
  // Changes nothing itself: the same skin comes back on each call until SuggestUnlock or
  // PurchaseItem is called for it.
  for (const ItemPtr& item : items())
    if (item->Type == ItemType::Skin && item->IsUnlocked() && !item->UnlockSuggested && !item->IsPurchased) return item;
  return nullptr;
}
