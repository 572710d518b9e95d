#pragma once
#include "engine/core/Component.h"

/// Marks the price tag on a rewarded button; it has no behaviour of its own.
class RewardedButtonPriceTag : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The tag shows the discounted price.
  bool IsDiscount = false;
};
