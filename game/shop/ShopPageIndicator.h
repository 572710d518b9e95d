#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PagedScroll.h"

/// Colours the page dots below a shop tab's pages: the dot of the page in view stands out. It sits
/// on the dots' parent; its children in order are the dots of pages 0, 1, ...
class ShopPageIndicator : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::PagedScroll> Scroll;
  eng::Color ActiveColor{1, 1, 1, 1};
  eng::Color IdleColor{1, 1, 1, 0.4f};

  void onFrame() override;
};
