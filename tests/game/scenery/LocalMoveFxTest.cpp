/*
 * Loads an object with the component from scene text and checks that each enable moves it at once
 * by 50 units along its own forward direction.
 */
#include "game/scenery/LocalMoveFx.h"

#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

using LocalMoveFxTest = SceneryTest;

TEST_F(LocalMoveFxTest, AnAuthoredDurationDelayAndOffsetLoadAndLeaveTheStepAsItIs) {
  eng::Scene* s = world_->loadSceneFromText(R"({"objects": [{"name": "Ridge", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "LocalMoveFx", "Duration": 2, "Delay": 1, "Offset": [0, 5, 0]}]}]})",
                                            "Ridges");
  ASSERT_NE(s, nullptr);
  for (const std::string& line : log.texts(eng::LogLevel::Warning)) ADD_FAILURE() << line;
  eng::SceneObject* ridge = s->root(0);
  // x goes from 1 to 51 while y stays 2, so the authored Offset of 5 on y adds nothing to the
  // step.
  const eng::Vec3 stepped(51, 2, 3);  // turned 90 degrees about y: forward is +x
  EXPECT_NEAR(glm::distance(ridge->localPosition(), stepped), 0, 1e-4f);
  ridge->get<LocalMoveFx>()->setEnabled(false);
  // The second step starts from where the first ended: 51 + 50 = 101 on x.
  ridge->get<LocalMoveFx>()->setEnabled(true);
  EXPECT_NEAR(glm::distance(ridge->localPosition(), stepped + eng::Vec3(50, 0, 0)), 0, 1e-4f) << "a step for each enable";
}

}  // namespace
}  // namespace scenery_test
