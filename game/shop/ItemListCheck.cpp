/*
 * Examines item lists and returns what is wrong as text findings; it changes no item. Check walks
 * one inventory once, remembering the ids, defaults and pointers it has met, and then looks for
 * types left without a default. CheckContent runs Check on the inventories among the world's
 * assets and joins the findings in one list.
 */
#include "game/shop/ItemListCheck.h"

#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"

std::vector<ItemListCheck::Finding> ItemListCheck::Check(const InventoryModel& inventory) {
  std::vector<Finding> out;
  std::map<std::string, const ItemModel*> byId;
  std::map<ItemType, const ItemModel*> defaults;
  std::set<const ItemModel*> seen;
  for (size_t i = 0; i < inventory.Items.size(); ++i) {
    const ItemModel* item = inventory.Items[i].get();
    if (!item) {
      out.push_back({inventory.assetName(), "item " + std::to_string(i) + " of Items did not load; the shop leaves it out"});
      // There is no item to name here, so the finding carries the inventory's name and the index,
      // counted from 0.
      continue;
    }
    const std::string& name = item->assetName();
    // Compares pointers, not ids. Skipping the repeat keeps an item from also being reported as
    // sharing its own Id or as a second default beside itself.
    if (!seen.insert(item).second) {
      out.push_back({name, "is listed twice in " + inventory.assetName()});
      continue;
    }
    if (item->Id.empty()) {
      // Empty ids never enter byId, so two such items are not reported as duplicates of each other
      // as well.
      out.push_back({name, "has an empty Id; its selection cannot be told from other items with none"});
    } else if (auto [it, fresh] = byId.emplace(item->Id, item); !fresh) {
      out.push_back({name, "has the Id " + item->Id + " of " + it->second->assetName()});
    }
    if (item->IsDefault) {
      if (auto [it, fresh] = defaults.emplace(item->Type, item); !fresh)
        out.push_back({name, "is a second default " + std::string(eng::EnumNames<ItemType>::names[static_cast<size_t>(item->Type)]) +
                                 " (" + it->second->assetName() + " is one already)"});
    }
    // A default item counts as unlocked whatever its progress, so its amount does not matter.
    if (item->Unlockable && !item->IsDefault && item->UnlockAmount <= 0)
      out.push_back({name, "is unlockable with UnlockAmount " + std::to_string(item->UnlockAmount) + ": it never fills"});
  }
  for (ItemType t : {ItemType::Skin, ItemType::Rope})
    if (!defaults.count(t))
      out.push_back({inventory.assetName(), "lists no default " +
                                                std::string(eng::EnumNames<ItemType>::names[static_cast<size_t>(t)]) +
                                                ": nothing is selected at start"});
  return out;
}

std::vector<ItemListCheck::Finding> ItemListCheck::CheckContent(eng::World& world, int* lists) {
  std::vector<Finding> out;
  if (lists) *lists = 0;
  for (const std::string& name : world.assets().assetNames()) {
    std::string error;
    auto asset = world.assets().get(name, &InventoryModel::staticType(), &error);
    // Assets that are not inventories give null here and are neither counted nor checked.
    if (auto inventory = std::dynamic_pointer_cast<InventoryModel>(asset)) {
      if (lists) ++*lists;
      auto found = Check(*inventory);
      out.insert(out.end(), found.begin(), found.end());
    }
  }
  return out;
}
