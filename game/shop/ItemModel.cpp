/*
 * Registers a shop item's fields for reflection and keeps its player state valid. Reset returns
 * that state to a new player's, and RepairLoaded corrects the loaded progress and reports what it
 * changed.
 */
#include "game/shop/ItemModel.h"

#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/core/SaveMeAttribute.h"

const eng::TypeInfo& ItemModel::staticType() {
  // SaveMeAttribute marks the three fields that hold the player's progress, so a new saved field
  // needs the attribute here and a line in Reset. ViewSelected goes without it, being state of the
  // running game only. IsUnlocked is a property because it is computed from UnlockProgress and
  // IsDefault, so no stored copy can disagree with them.
  static const eng::TypeInfo& t = eng::describe<ItemModel>("ItemModel")
                                      .base<HyperModel>()
                                      .field<&ItemModel::ItemName>()
                                      .field<&ItemModel::Rarity>()
                                      .field<&ItemModel::Type>()
                                      .field<&ItemModel::Thumb>()
                                      .field<&ItemModel::UnlockEmpty>()
                                      .field<&ItemModel::UnlockFull>()
                                      .field<&ItemModel::SkinMaterial>()
                                      .field<&ItemModel::Cost>()
                                      .field<&ItemModel::Currency>()
                                      .field<&ItemModel::RewardedDiscountPercent>()
                                      .field<&ItemModel::Order>()
                                      .field<&ItemModel::IsDefault>()
                                      .field<&ItemModel::Unlockable>()
                                      .field<&ItemModel::UnlockOrder>()
                                      .field<&ItemModel::UnlockAmount>()
                                      .field<&ItemModel::IsPurchased>(SaveMeAttribute{})
                                      .field<&ItemModel::UnlockSuggested>(SaveMeAttribute{})
                                      .field<&ItemModel::UnlockProgress>(SaveMeAttribute{})
                                      .field<&ItemModel::ViewSelected>()
                                      .field<&ItemModel::SkinColorA>()
                                      .field<&ItemModel::SkinColorB>()
                                      .field<&ItemModel::RopeColor>()
                                      .field<&ItemModel::RopeWidth>()
                                      .property<&ItemModel::IsUnlocked>()
                                      .done();
  return t;
}

void ItemModel::Reset() {
  UnlockProgress = 0;
  UnlockSuggested = false;
  ViewSelected = false;
  // Ownership falls back to the authored flag, not to false: a default item stays owned, a bought
  // one is lost. Authored values such as Cost and Order are left alone.
  IsPurchased = IsDefault;
}

std::vector<std::string> ItemModel::RepairLoaded() {
  // Below 0 a win only climbs back towards 0 (and the victory screen shows a negative percentage);
  // above 100 the item would read as unlocked beyond full.
  std::vector<std::string> changed;
  // Both ends are valid: 100 makes IsUnlocked true, 99 does not unless the item is a default. The
  // other two saved fields are bools and have no range to leave.
  keepLoadedWithin("UnlockProgress", UnlockProgress, 0, 100, changed);
  return changed;
}
