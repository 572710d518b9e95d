/*
 * Feeds sets of economy values to GlobalsModel and checks that problems() stays silent on sound
 * ones and names the field at fault otherwise.
 */
#include "game/flow/GlobalsModel.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalsModelTest, ValuesTheEconomyCannotWorkWithAreNamed) {
  struct Case {
    int32_t winMul, price, discount;
    const char* named;  // the field a problem names, or nothing for sound values
  };
  // The sound rows sit on the limits: WinMul 1, price 0, discounts 0 and 100 pass, while 0, -1,
  // 101 and -5 do not.
  for (const Case& c :
       {Case{3, 500, 50, nullptr}, Case{1, 0, 0, nullptr}, Case{1, 500, 100, nullptr}, Case{0, 500, 50, "WinMul is 0"},
        Case{-3, 500, 50, "WinMul is -3"}, Case{3, -1, 50, "RopeUnlockPrice is -1"},
        Case{3, 500, 101, "RopeUnlockRewardedDiscount is 101"}, Case{3, 500, -5, "RopeUnlockRewardedDiscount is -5"}}) {
    GlobalsModel g;
    g.WinMul = c.winMul;
    g.RopeUnlockPrice = c.price;
    g.RopeUnlockRewardedDiscount = c.discount;
    const std::vector<std::string> found = g.problems();
    if (!c.named) {
      EXPECT_TRUE(found.empty()) << c.winMul << " " << c.price << " " << c.discount << ": " << found.front();
    } else {
      // One bad field must give exactly one problem, whose text starts with the field's name and
      // value.
      ASSERT_EQ(found.size(), 1u) << c.named;
      EXPECT_EQ(found.front().rfind(c.named, 0), 0u) << found.front();
    }
  }
}

}  // namespace
