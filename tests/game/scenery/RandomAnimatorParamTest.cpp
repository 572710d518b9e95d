/*
 * Loads a one-object scene whose animator loops one state back into itself, runs frames, and
 * checks that a parameter is redrawn within its range while the loop re-enters, and that the hook
 * of a second state acts once that state is played.
 */
#include "game/scenery/RandomAnimatorParam.h"

#include "engine/render/Animator.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

using RandomAnimatorParamTest = SceneryTest;

TEST_F(RandomAnimatorParamTest, EachEntryOfItsStateDrawsANewValueInRange) {
  // Both parameters start at -1, outside the two ranges, so a reading inside a range proves that a
  // hook wrote it.
  eng::Scene* s = world_->loadSceneFromText(R"({"objects": [{"name": "Flag", "components": [
      {"type": "Animator", "initialState": "Sway",
       "states": [{"name": "Sway", "duration": 0.5, "next": "Sway"}, {"name": "Still"}],
       "parameters": [{"name": "Random", "value": -1}, {"name": "Other", "value": -1}]},
      {"type": "RandomAnimatorParam", "state": "Sway", "min": 2, "max": 3},
      {"type": "RandomAnimatorParam", "state": "Still", "min": 10, "max": 10, "paramName": "Other"}
    ]}]})",
                                            "Flags");
  ASSERT_NE(s, nullptr);
  auto* animator = s->root(0)->get<eng::Animator>();
  frames(1);
  std::vector<float> seen;
  for (int entry = 0; entry < 4; ++entry) {
    float v = animator->getFloat("Random");
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 3);
    seen.push_back(v);
    frames(45);  // longer than a stay of 0.5 s: a new entry between readings
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_EQ(animator->getFloat("Other"), -1) << "a hook of another state stays quiet";
  animator->play("Still");
  // No frame runs after play(), so the hook has to fire within that call. Equal min and max make
  // the drawn value exact.
  EXPECT_EQ(animator->getFloat("Other"), 10);
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace scenery_test
