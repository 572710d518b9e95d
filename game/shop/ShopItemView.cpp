/*
 * Draws one shop item from its model and turns a press on the picture into a selection. Refresh
 * maps the model's purchase and unlock state onto cover, lock and thumbnail and drops the
 * highlight, so a caller that wants the highlight kept has to switch it on afterwards. Select
 * clears the pictures of the same item type, marks its own model and hands that model to the
 * enclosing tab.
 */
#include "game/shop/ShopItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopTabViewBase.h"

const eng::TypeInfo& ShopItemView::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopItemView>("ShopItemView")
                                      .base<eng::Component>()
                                      .field<&ShopItemView::Model>()
                                      .field<&ShopItemView::UnlockedImage>()
                                      .field<&ShopItemView::HiddenImage>()
                                      .field<&ShopItemView::LockedImage>()
                                      .field<&ShopItemView::SelectedImage>()
                                      .field<&ShopItemView::ThumbImage>()
                                      .field<&ShopItemView::LockedColor>()
                                      .method<&ShopItemView::Refresh>()
                                      .method<&ShopItemView::Select>()
                                      .method<&ShopItemView::Deselect>()
                                      .done();
  return t;
}

void ShopItemView::onBeforeFirstFrame() {
  bool selected = Model && Model->ViewSelected;
  Refresh();
  // Refresh has just switched the highlight off, so an earlier selection is put back here. Only
  // the image is touched; the tab is not told again.
  if (selected) show(SelectedImage, true);
}

void ShopItemView::onPointerDown(const eng::PointerEvent&) { Select(); }

void ShopItemView::show(const eng::Ref<eng::Image>& image, bool shown) {
  if (eng::Image* i = image.get()) i->object().setActive(shown);
}

// An owned item loses both overlays. Otherwise one of the two is on: an unlocked item gets the
// lock and the LockedColor tint, a locked one gets the cover and a white tint.
void ShopItemView::Refresh() {
  if (!Model) return;
  if (Model->IsPurchased) {
    show(HiddenImage, false);
    show(LockedImage, false);
  } else {
    show(LockedImage, Model->IsUnlocked());
    show(HiddenImage, !Model->IsUnlocked());
  }
  show(SelectedImage, false);
  if (eng::Image* thumb = ThumbImage.get()) {
    thumb->sprite = Model->Thumb;
    thumb->color = Model->IsUnlocked() && !Model->IsPurchased ? LockedColor : eng::Color(1, 1, 1, 1);
  }
}

void ShopItemView::Select() {
  if (!Model) return;
  for (ShopItemView* view : eng::world().findAll<ShopItemView>())
    if (view->Model && view->Model->Type == Model->Type) view->Deselect();
  // Has to follow the loop, which can reach this picture too and then clears the flag on this very
  // model.
  Model->ViewSelected = true;
  show(SelectedImage, true);
  if (ShopTabViewBase* tab = object().getInParents<ShopTabViewBase>()) tab->OnItemSelected(Model);
}

void ShopItemView::Deselect() {
  if (Model) Model->ViewSelected = false;
  show(SelectedImage, false);
}
