#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PagedScroll.h"
#include "game/shop/ItemType.h"

class ItemModel;
class ShopController;
class ShopItemView;

/// One tab of the shop: builds paged grids of item pictures once, when created, from the items of
/// its type in shop order, with one indicator dot per page. The scene switches the tabs by
/// activating their objects; each tab refreshes its pictures when enabled.
class ShopTabViewBase : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<ShopController> Controller;
  ::ItemType ItemType = ::ItemType::Skin;
  int32_t ItemsPerPage = 6;
  /// Parent of the pages; its children in order are the pages.
  eng::Ref<eng::SceneObject> Content;
  /// Parent of the page indicator dots.
  eng::Ref<eng::SceneObject> PaginatorContainer;
  eng::Ref<eng::PagedScroll> ScrollContainer;
  /// Template of one item picture; carries a ShopItemView.
  eng::Ref<eng::SceneObject> ItemViewPrefab;
  /// Template of one page indicator dot.
  eng::Ref<eng::SceneObject> PaginatorItemPrefab;
  /// Template of one page.
  eng::Ref<eng::SceneObject> ShopPageViewPrefab;
  /// Debug setting: blank items appended to fill pages; must be 0 in a shipped build.
  int32_t NumFakeItems = 0;

  /// Builds the pages: the tab's items, then NumFakeItems blank ones, ItemsPerPage to a page.
  void PopulateItems();
  /// Refreshes every item picture among the tab's active descendants.
  void Refresh();
  /// A picture of this tab was selected: selection haptic, click, and the stored selection when
  /// the item is owned.
  virtual void OnItemSelected(const std::shared_ptr<ItemModel>& item);
  /// Refreshes the pictures, then selects the last one showing item.
  void SelectFindViewByModel(const std::shared_ptr<ItemModel>& item);
  /// Turns the scroll container to the page of the first picture showing item.
  void ScrollToItem(const std::shared_ptr<ItemModel>& item);

 protected:
  /// Every picture among the tab's active descendants, in hierarchy order.
  std::vector<ShopItemView*> itemViews() const;

  std::shared_ptr<ItemModel> Selected;
};
