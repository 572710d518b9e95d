#include "game/shop/ItemModel.h"

#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/core/SaveMeAttribute.h"

const eng::TypeInfo& ItemModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<ItemModel>("ItemModel")
                                      .base<HyperModel>()
                                      .field<&ItemModel::ItemName>("ItemName")
                                      .field<&ItemModel::Rarity>("Rarity")
                                      .field<&ItemModel::Type>("Type")
                                      .field<&ItemModel::Thumb>("Thumb")
                                      .field<&ItemModel::UnlockEmpty>("UnlockEmpty")
                                      .field<&ItemModel::UnlockFull>("UnlockFull")
                                      .field<&ItemModel::SkinMaterial>("SkinMaterial")
                                      .field<&ItemModel::Cost>("Cost")
                                      .field<&ItemModel::Currency>("Currency")
                                      .field<&ItemModel::RewardedDiscountPercent>("RewardedDiscountPercent")
                                      .field<&ItemModel::Order>("Order")
                                      .field<&ItemModel::IsDefault>("IsDefault")
                                      .field<&ItemModel::Unlockable>("Unlockable")
                                      .field<&ItemModel::UnlockOrder>("UnlockOrder")
                                      .field<&ItemModel::UnlockAmount>("UnlockAmount")
                                      .field<&ItemModel::IsPurchased>("IsPurchased", SaveMeAttribute{})
                                      .field<&ItemModel::UnlockSuggested>("UnlockSuggested", SaveMeAttribute{})
                                      .field<&ItemModel::UnlockProgress>("UnlockProgress", SaveMeAttribute{})
                                      .field<&ItemModel::ViewSelected>("ViewSelected")
                                      .field<&ItemModel::SkinColorA>("SkinColorA")
                                      .field<&ItemModel::SkinColorB>("SkinColorB")
                                      .field<&ItemModel::RopeColor>("RopeColor")
                                      .field<&ItemModel::RopeWidth>("RopeWidth")
                                      .property<&ItemModel::IsUnlocked>("IsUnlocked")
                                      .done();
  return t;
}

void ItemModel::Reset() {
  UnlockProgress = 0;
  UnlockSuggested = false;
  ViewSelected = false;
  IsPurchased = IsDefault;
}
