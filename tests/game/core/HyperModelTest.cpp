/*
 * Presses GenerateIdButton twice on one model and checks that the ids differ and that both have 36
 * characters, lowercase hex digits with dashes at indexes 8, 13, 18 and 23.
 */
#include "game/core/HyperModel.h"

#include <gtest/gtest.h>

namespace {

TEST(HyperModelTest, GeneratedIdsAreFreshLowercaseGuids) {
  HyperModel m;
  m.GenerateIdButton();
  std::string first = m.Id;
  m.GenerateIdButton();
  EXPECT_NE(m.Id, first);
  for (const std::string& id : {first, m.Id}) {
    ASSERT_EQ(id.size(), 36u) << id;
    for (size_t i = 0; i < id.size(); ++i) {
      if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(id[i], '-') << id;
      else EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
    }
  }
}

}  // namespace
