/*
 * Checks that Finish hands its platforms their coins, labels and shared break delay during its
 * first frame. The payout starts at 2 and doubles along the platforms array, whatever the order of
 * creation or height. The first case builds the row by hand, the second clones the FinishRow
 * template and checks its references too.
 */
#include "game/gameplay/Finish.h"

#include <gtest/gtest.h>

#include "FinishLineFixture.h"
#include "engine/ui/Text.h"

namespace gameplay_test {
namespace {

using FinishTest = FinishLineTest;

TEST_F(FinishTest, PlatformsPayDoublingCoinsInArrayOrderWithOneDelay) {
  eng::SceneObject* o = world_->createObject("Finish");
  auto* finish = o->add<Finish>();
  finish->platformDestroyDelay = 0.3f;
  // Listed out of their creation order: the array decides who pays what.
  FinishPlatform* a = platform("A", 0);
  FinishPlatform* b = platform("B", -2);
  FinishPlatform* c = platform("C", -4);
  FinishPlatform* d = platform("D", -6);
  finish->platforms = {c, a, d, b};
  // Finish and its array must be filled before this frame. It replaces each platform's default of
  // one coin with 2, 4, 8 and 16 for C, A, D and B.
  frames(1);
  EXPECT_EQ(c->coins, 2);
  EXPECT_EQ(a->coins, 4);
  EXPECT_EQ(d->coins, 8);
  EXPECT_EQ(b->coins, 16);
  EXPECT_EQ(c->textField->text, "<sprite=0>2");
  EXPECT_EQ(b->textField->text, "<sprite=0>16");
  for (FinishPlatform* p : {a, b, c, d}) EXPECT_FLOAT_EQ(p->destroyDelay(), 0.3f);
}

TEST_F(FinishTest, TheFinishRowTemplateSetsUpFivePlatforms) {
  eng::SceneObject* row = world_->assets().templateRoot("FinishRow");
  ASSERT_NE(row, nullptr) << (log.texts().empty() ? "" : log.texts().front());
  eng::SceneObject* copy = world_->clone(*row, eng::Vec3(0, -10, 0), eng::Quat(1, 0, 0, 0));
  frames(1);
  auto* finish = copy->get<Finish>();
  ASSERT_NE(finish, nullptr);
  ASSERT_EQ(finish->platforms.size(), 5u);
  int expected = 2;
  // Higher than any platform, so the first comparison in the loop passes.
  float previousY = 1e9f;
  for (const auto& ref : finish->platforms) {
    ASSERT_TRUE(ref);
    // Cloning has to redirect the references in the array to the copies; the way up from platform
    // to Finish proves that they belong to this row.
    EXPECT_EQ(&ref->object().parent()->get<Finish>()->object(), copy) << "the row's own platforms, not the template's";
    EXPECT_EQ(ref->coins, expected);
    ASSERT_TRUE(ref->textField);
    EXPECT_EQ(ref->textField->text, "<sprite=0>" + std::to_string(expected));
    EXPECT_FLOAT_EQ(ref->destroyDelay(), finish->platformDestroyDelay);
    EXPECT_TRUE(ref->fxPrefabDestroy) << "each platform has its break effect";
    EXPECT_LT(ref->object().position().y, previousY) << "stacked: each pays more and lies lower";
    previousY = ref->object().position().y;
    // Five platforms run through 2, 4, 8, 16 and 32.
    expected *= 2;
  }
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.texts().empty() ? "" : log.texts().front());
}

}  // namespace
}  // namespace gameplay_test
