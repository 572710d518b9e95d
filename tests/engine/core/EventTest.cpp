/*
 * Pins down who hears an eng::Event<int> and in what order. Listeners append a line to one shared
 * vector, so its contents after a raise show both who was called and in which order. A
 * subscription is recognised by object and handler together, or by a token when the handler is a
 * lambda. The vector is cleared between steps so that an expectation covers just the raises since
 * then.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Listener {
  std::string name;
  std::vector<std::string>* heard;
  void onValue(int v) { heard->push_back(name + " " + std::to_string(v)); }
  void onOther(int v) { heard->push_back(name + " other " + std::to_string(v)); }
  void onConst(int v) const { heard->push_back(name + " const " + std::to_string(v)); }
};

struct DerivedListener : Listener {};
/// Its Listener part does not start at the object's address.
struct Tagged {
  // The int gives this base a size, which pushes the Listener base behind it to a non-zero offset.
  // An empty base could share the object's address with Listener, and the offset case would go
  // untested.
  int tag = 7;
};
struct SecondBaseListener : Tagged, Listener {};

TEST(EventTest, RaisesSynchronouslyInSubscriptionOrder) {
  std::vector<std::string> heard;
  Listener a{"a", &heard}, b{"b", &heard};
  eng::Event<int> e;
  e.raise(0);
  e.subscribe(&b, &Listener::onValue);
  e.subscribe(&a, &Listener::onValue);
  e.subscribe(&a, &Listener::onConst);
  // A lambda has no object and member function to be recognised by, so an address is turned into
  // its key.
  e.subscribe(eng::ListenerKey::token(&heard), [&](int v) { heard.push_back("lambda " + std::to_string(v)); });
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre("b 1", "a 1", "a const 1", "lambda 1"));
}

TEST(EventTest, ATwiceSubscribedListenerHearsTwiceAndUnsubscribingRemovesTheLatest) {
  std::vector<std::string> heard;
  Listener a{"a", &heard}, b{"b", &heard};
  eng::Event<int> e;
  e.subscribe(&a, &Listener::onValue);
  e.subscribe(&b, &Listener::onValue);
  e.subscribe(&a, &Listener::onValue);
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre("a 1", "b 1", "a 1"));

  heard.clear();
  // The list is a, b, a here. Dropping the first a instead of the last would leave b in front and
  // give "b 2", "a 2".
  EXPECT_TRUE(e.unsubscribe(&a, &Listener::onValue));
  e.raise(2);
  EXPECT_THAT(heard, ElementsAre("a 2", "b 2")) << "the later subscription went, the first stays in front";

  heard.clear();
  EXPECT_FALSE(e.unsubscribe(&a, &Listener::onOther)) << "another handler of the same object is another listener";
  EXPECT_FALSE(e.unsubscribe(&b, &Listener::onConst));
  EXPECT_TRUE(e.unsubscribe(&a, &Listener::onValue));
  EXPECT_FALSE(e.unsubscribe(&a, &Listener::onValue));
  e.raise(3);
  EXPECT_THAT(heard, ElementsAre("b 3"));
}

TEST(EventTest, ARaiseWalksTheListAsItWasWhenRaised) {
  std::vector<std::string> heard;
  Listener a{"a", &heard}, b{"b", &heard}, c{"c", &heard};
  eng::Event<int> e;
  // The first listener unsubscribes the second and subscribes a third while the raise runs.
  e.subscribe(eng::ListenerKey::token(&a), [&](int v) {
    heard.push_back("first " + std::to_string(v));
    // b is still called in the running raise and hears 1. The second raise starts with the list
    // first, c, so c hears 2 once although it is subscribed again meanwhile.
    e.unsubscribe(&b, &Listener::onValue);
    e.subscribe(&c, &Listener::onValue);
  });
  e.subscribe(&b, &Listener::onValue);
  e.raise(1);
  EXPECT_THAT(heard, ElementsAre("first 1", "b 1"));
  heard.clear();
  e.raise(2);
  EXPECT_THAT(heard, ElementsAre("first 2", "c 2")) << "the copy of c subscribed during this raise waits for the next";
}

TEST(EventTest, HandlersOfABaseClassAndUnsubscribingAnOwner) {
  std::vector<std::string> heard;
  DerivedListener d;
  d.name = "d";
  d.heard = &heard;
  Listener other{"o", &heard};
  eng::Event<int> e;
  e.subscribe(&d, &Listener::onValue);
  e.subscribe(&other, &Listener::onValue);
  e.subscribe(&d, &Listener::onConst);
  e.raise(1);
  EXPECT_TRUE(e.unsubscribe(&d, &Listener::onValue));
  e.unsubscribeAll(&d);
  e.raise(2);
  EXPECT_THAT(heard, ElementsAre("d 1", "o 1", "d const 1", "o 2"));

  heard.clear();
  SecondBaseListener s;
  s.name = "s";
  s.heard = &heard;
  e.subscribe(&s, &Listener::onValue);
  e.subscribe(&s, &Listener::onConst);
  e.raise(4);
  EXPECT_THAT(heard, ElementsAre("o 4", "s 4", "s const 4"));
  // Takes the derived object's address although both handlers belong to the offset Listener base;
  // a count of 1 afterwards means that only o is left.
  e.unsubscribeAll(&s);
  EXPECT_EQ(e.listenerCount(), 1u);
  e.clear();
  EXPECT_EQ(e.listenerCount(), 0u);
  heard.clear();
  e.raise(3);
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
