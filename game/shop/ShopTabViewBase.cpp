/*
 * Holds what the shop tabs share: building the pages of item pictures, refreshing them, and
 * finding the picture of a given model. PopulateItems clones a page, fills it with pictures that
 * each receive a model, then adds the page's dot. From then on the pictures are looked up in the
 * hierarchy on demand rather than kept in a list. A picture's Select comes back through
 * OnItemSelected, which remembers the item and passes it to the controller for saving.
 */
#include "game/shop/ShopTabViewBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/HyperCore.h"
#include "game/devtools/AssertAttribute.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItemView.h"

const eng::TypeInfo& ShopTabViewBase::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<ShopTabViewBase>("ShopTabViewBase")
          .base<eng::Component>()
          .field<&ShopTabViewBase::Controller>()
          .field<&ShopTabViewBase::ItemType>()
          .field<&ShopTabViewBase::ItemsPerPage>()
          .field<&ShopTabViewBase::Content>()
          .field<&ShopTabViewBase::PaginatorContainer>()
          .field<&ShopTabViewBase::ScrollContainer>()
          .field<&ShopTabViewBase::ItemViewPrefab>()
          .field<&ShopTabViewBase::PaginatorItemPrefab>()
          .field<&ShopTabViewBase::ShopPageViewPrefab>()
          .field<&ShopTabViewBase::NumFakeItems>(AssertAttribute(AssertionConditionType::Equals, eng::Value(int32_t{0})))
          .hidden<&ShopTabViewBase::Selected>()
          .method<&ShopTabViewBase::PopulateItems>()
          .method<&ShopTabViewBase::Refresh>()
          .done();
  return t;
}

// Call it once: it removes nothing, so a second call would append the same pages and dots again.
// The references are checked before anything is cloned, so a tab that lacks one stays empty rather
// than half built.
void ShopTabViewBase::PopulateItems() {
  ShopController* controller = Controller.get();
  eng::SceneObject* content = Content.get();
  eng::SceneObject* pagePrefab = ShopPageViewPrefab.get();
  eng::SceneObject* itemPrefab = ItemViewPrefab.get();
  if (!controller || !content || !pagePrefab || !itemPrefab) {
    eng::Log::errorf("{} on '{}' lacks {}; the tab shows no items", type().name(), object().name(),
                     !controller   ? "its Controller"
                     : !content    ? "its Content"
                     : !pagePrefab ? "its ShopPageViewPrefab"
                                   : "its ItemViewPrefab");
    return;
  }
  int32_t perPage = ItemsPerPage;
  // A page size of 0 would divide by zero below, and a negative one would place no pictures.
  if (perPage < 1) {
    eng::Log::errorf("{} on '{}': ItemsPerPage {} cannot fill a page; 6 are used", type().name(), object().name(), perPage);
    perPage = 6;
  }

  std::vector<std::shared_ptr<ItemModel>> list = controller->Select(ItemType);
  for (int32_t i = 0; i < NumFakeItems; ++i) list.push_back(std::make_shared<ItemModel>());
  // Rounds up so that a partly filled last page counts: 14 items at 6 to a page give 14 / 6 =
  // 2.33, so 3 pages holding 6, 6 and 2. An empty list gives no pages and no dots.
  int pages = static_cast<int>(std::ceil(static_cast<float>(list.size()) / static_cast<float>(perPage)));

  eng::World& w = eng::world();
  size_t next = 0;
  for (int p = 0; p < pages; ++p) {
    eng::SceneObject* page = w.clone(*pagePrefab, content);
    for (int32_t i = 0; i < perPage && next < list.size(); ++i) {
      eng::SceneObject* picture = w.clone(*itemPrefab, page);
      if (ShopItemView* view = picture->get<ShopItemView>()) view->Model = list[next];
      else eng::Log::errorf("{} on '{}': the ItemViewPrefab carries no ShopItemView", type().name(), object().name());
      ++next;
    }
    // One dot per page in page order, which is what lets a dot's index stand for its page. The
    // dots are optional; the pages are built without them.
    if (eng::SceneObject* dot = PaginatorItemPrefab.get(); dot && PaginatorContainer.get()) w.clone(*dot, PaginatorContainer.get());
  }
}

std::vector<ShopItemView*> ShopTabViewBase::itemViews() const { return object().getAllInChildren<ShopItemView>(); }

void ShopTabViewBase::Refresh() {
  for (ShopItemView* view : itemViews()) view->Refresh();
}

// Runs for a selection made by code as well as for a press, so the haptic and the click also occur
// when a tab highlights the stored item.
void ShopTabViewBase::OnItemSelected(const std::shared_ptr<ItemModel>& item) {
  HyperCore::Vibrate(HapticType::Selection);
  HyperCore::Click();
  Selected = item;
  if (ShopController* controller = Controller.get()) controller->SaveSelectedItem(item);
}

void ShopTabViewBase::SelectFindViewByModel(const std::shared_ptr<ItemModel>& item) {
  ShopItemView* found = nullptr;
  for (ShopItemView* view : itemViews()) {
    view->Refresh();
    // The null check keeps a picture without a model from matching a null item; in that case the
    // refresh leaves no highlight.
    if (item && view->Model == item) found = view;
  }
  if (found) found->Select();
}

void ShopTabViewBase::ScrollToItem(const std::shared_ptr<ItemModel>& item) {
  eng::SceneObject* content = Content.get();
  eng::PagedScroll* scroll = ScrollContainer.get();
  if (!item || !content || !scroll) return;
  for (ShopItemView* view : itemViews()) {
    if (view->Model != item) continue;
    // The picture's parent is its page, and the page's index under Content is the page number. At
    // 6 to a page, the eighth item sits on the second page, so the call is goToPage(1). Other
    // children placed before the pages would shift this number.
    eng::SceneObject* page = view->object().parent();
    for (size_t i = 0; i < content->childCount(); ++i)
      if (content->child(i) == page) scroll->goToPage(static_cast<int>(i));
    return;
  }
}
