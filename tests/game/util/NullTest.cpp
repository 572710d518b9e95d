/*
 * Checks that Null::Is and Null::IsNot ask only whether a reference was ever set. An eng::Ref to a
 * destroyed object is false as a bool yet still not null.
 */
#include "game/util/Null.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class NullTest : public test::EngineFixture {};

TEST_F(NullTest, PlainReferenceTests) {
  const int* none = nullptr;
  int value = 1;
  EXPECT_TRUE(Null::Is(none));
  EXPECT_FALSE(Null::Is(&value));
  EXPECT_TRUE(Null::Is(std::shared_ptr<int>()));
  EXPECT_TRUE(Null::IsNot(std::make_shared<int>(2)));

  eng::Ref<eng::SceneObject> never;
  eng::Ref<eng::SceneObject> gone(world_->createObject("Gone"));
  world_->destroyNow(gone.get());
  EXPECT_TRUE(Null::Is(never));
  EXPECT_TRUE(Null::IsNot(gone)) << "a destroyed object that is still referenced is not null";
  EXPECT_FALSE(gone);
}

}  // namespace
