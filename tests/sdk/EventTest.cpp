/*
 * Checks that raising an event runs the handlers subscribed at that moment, in order, so that
 * handlers may subscribe and unsubscribe while it runs.
 */
#include "sdk/quillex/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using quillex::Event;
using quillex::SubscriptionId;

TEST(QuillexEvent, CallsHandlersInSubscriptionOrderOverTheListAsRaised) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId first = 0;
  // first is captured by reference because the id is known only once subscribe has returned; the
  // handler reads it later, during raise.
  first = e.subscribe([&](int v) {
    calls.push_back("first:" + std::to_string(v));
    // The ad caller's pattern: forget the subscription at the first notification.
    e.unsubscribe(first);
    // A handler added while raising waits for the next raise.
    e.subscribe([&](int w) { calls.push_back("late:" + std::to_string(w)); });
  });
  e.subscribe([&](int v) { calls.push_back("second:" + std::to_string(v)); });

  e.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1"}));

  calls.clear();
  e.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:2", "late:2"}));
}

TEST(QuillexEvent, UnsubscribeRemovesExactlyThatSubscription) {
  Event<> e;
  int a = 0, b = 0;
  SubscriptionId ida = e.subscribe([&] { ++a; });
  SubscriptionId idb = e.subscribe([&] { ++b; });
  e.subscribe([&] { ++a; });

  EXPECT_TRUE(e.unsubscribe(ida));
  EXPECT_FALSE(e.unsubscribe(ida));
  EXPECT_FALSE(e.unsubscribe(idb + 100));
  e.raise();
  // The first and third handlers do the same thing; a single increment shows that just one of them
  // was removed.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.handlerCount(), 2u);
}

}  // namespace
