#pragma once
#include "engine/core/Component.h"

/// Marks the price tag on a rewarded button; it has no behaviour of its own.
class RewardedButtonPriceTag : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// The tag shows the discounted price.
  bool IsDiscount = false;
};
