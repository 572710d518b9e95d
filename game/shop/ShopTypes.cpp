/*
 * Builds the type descriptions of the shop in one call by asking each listed type for its static
 * description and ignoring the returned reference.
 */
#include "game/shop/ShopTypes.h"

#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopButtonDim.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopGridLayout.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPageIndicator.h"
#include "game/shop/ShopRopeTabView.h"
#include "game/shop/ShopSkinTabView.h"
#include "game/shop/ShopTabViewBase.h"
#include "game/shop/ShopView.h"

// The views keep their description in a function-local static, so a repeated call builds nothing
// new for them.
void registerShopTypes() {
  ItemModel::staticType();
  InventoryModel::staticType();
  ShopController::staticType();
  ShopView::staticType();
  ShopTabViewBase::staticType();
  ShopRopeTabView::staticType();
  ShopSkinTabView::staticType();
  ShopItemView::staticType();
  ShopGridLayout::staticType();
  ShopButtonDim::staticType();
  ShopPageIndicator::staticType();
}
