/*
 * Describes the price tag to the reflection system, with IsDiscount as its one field; the table is
 * built on first use.
 */
#include "game/ui/RewardedButtonPriceTag.h"

#include "engine/core/Type.h"

const eng::TypeInfo& RewardedButtonPriceTag::staticType() {
  static const eng::TypeInfo& t = eng::describe<RewardedButtonPriceTag>("RewardedButtonPriceTag")
                                      .base<eng::Component>()
                                      .field<&RewardedButtonPriceTag::IsDiscount>()
                                      .done();
  return t;
}
