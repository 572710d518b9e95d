/*
 * Recolours the page dots on each frame by comparing a dot's child index with the scroll's current
 * page, so it keeps no state of its own and needs no event when the page turns.
 */
#include "game/shop/ShopPageIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/Image.h"

const eng::TypeInfo& ShopPageIndicator::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopPageIndicator>("ShopPageIndicator")
                                      .base<eng::Component>()
                                      .field<&ShopPageIndicator::Scroll>()
                                      .field<&ShopPageIndicator::ActiveColor>()
                                      .field<&ShopPageIndicator::IdleColor>()
                                      .done();
  return t;
}

void ShopPageIndicator::onFrame() {
  eng::PagedScroll* scroll = Scroll.get();
  if (!scroll) return;
  eng::SceneObject& dots = object();
  // A child without an Image is skipped but still uses up an index. With currentPage() at 2, the
  // third child gets ActiveColor.
  for (size_t i = 0; i < dots.childCount(); ++i)
    if (auto* image = dots.child(i)->get<eng::Image>())
      image->color = static_cast<int>(i) == scroll->currentPage() ? ActiveColor : IdleColor;
}
