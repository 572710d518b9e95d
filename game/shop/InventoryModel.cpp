/*
 * Keeps the selection as two optional ids and turns them back into items by searching Items on
 * each read. SaveSelectItem writes an id, and the getters share withId to look it up. No item
 * pointer is cached, so a getter follows changes to the list or to an id.
 */
#include "game/shop/InventoryModel.h"

#include "engine/core/Type.h"
#include "game/core/SaveMeAttribute.h"
#include "game/shop/ItemModel.h"

const eng::TypeInfo& InventoryModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<InventoryModel>("InventoryModel")
                                      .base<HyperModel>()
                                      .field<&InventoryModel::Items>()
                                      .field<&InventoryModel::SelectedSkinId>(SaveMeAttribute{})
                                      .field<&InventoryModel::SelectedRopeId>(SaveMeAttribute{})
                                      .property<&InventoryModel::SelectedSkin>()
                                      .property<&InventoryModel::SelectedRope>()
                                      .done();
  return t;
}

void InventoryModel::Reset() {
  SelectedSkinId.reset();
  SelectedRopeId.reset();
}

void InventoryModel::SaveSelectItem(const std::shared_ptr<ItemModel>& model) {
  if (!model) return;
  // Only Rope is tested for; an item of another type lands in the skin slot.
  if (model->Type == ItemType::Rope) SelectedRopeId = model->Id;
  else SelectedSkinId = model->Id;
  // Raised once the id is stored, so a listener that asks for the selection already gets the new
  // item.
  ItemSelectedEvent.raise(model);
}

std::shared_ptr<ItemModel> InventoryModel::SelectedSkin() const { return withId(SelectedSkinId); }

std::shared_ptr<ItemModel> InventoryModel::SelectedRope() const { return withId(SelectedRopeId); }

std::shared_ptr<ItemModel> InventoryModel::withId(const std::optional<std::string>& id) const {
  if (!id) return nullptr;
  for (const auto& item : Items)
    if (item && item->Id == *id) return item;
  return nullptr;
}
