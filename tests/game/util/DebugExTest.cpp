/*
 * Checks the logged text: Trace writes one entry per argument, while Print puts the label before
 * the value and drops it when it is empty or null.
 */
#include "game/util/DebugEx.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugEx, TraceAndPrint) {
  eng::LogCapture log;
  DebugEx::Trace("start", 3, 2.5f, true, eng::Vec3(1, 0, -1));
  DebugEx::Print(5);
  DebugEx::Print(5, "");
  DebugEx::Print(5, static_cast<const char*>(nullptr));
  DebugEx::Print(std::string("x"), "value");
  DebugEx::Print(0.1, "ratio");
  DebugEx::Print(static_cast<const char*>(nullptr), "name");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"start", "3", "2.5", "True", "(1, 0, -1)", "5", "5", "5", "value: x", "ratio: 0.1",
                                                   "name: null"}));
}

}  // namespace
