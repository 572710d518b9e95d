/*
 * Checks that a VictoryModel holding earned money still writes an empty save object, and that
 * Reset zeroes the counter.
 */
#include "game/flow/VictoryModel.h"

#include <gtest/gtest.h>

#include "game/core/SaveFileWriter.h"

namespace {

TEST(VictoryModelTest, ResetClearsTheCounterAndNothingIsSaved) {
  VictoryModel v;
  v.MoneyEarned = 5;
  EXPECT_EQ(SaveFileWriter::Write(&v, VictoryModel::staticType()), "{}");
  v.Reset();
  EXPECT_EQ(v.MoneyEarned, 0);
}

}  // namespace
