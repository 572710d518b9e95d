/*
 * Moves a shape's blend value back and forth across a BlendSwitch threshold and checks that the
 * target component is enabled from that value up, the threshold itself included.
 */
#include "game/gameplay/BlendSwitch.h"

#include <gtest/gtest.h>

#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

class BlendSwitchTest : public GameplayTest {};

TEST_F(BlendSwitchTest, TargetIsOnFromTheThresholdUp) {
  BlendShape* s = shape("Shape", eng::Vec3(0));
  auto* target = s->object().add<BlendSpy>();
  auto* sw = s->object().add<BlendSwitch>();
  sw->target = target;
  sw->from = 0.7f;
  struct Case {
    float blend;
    bool on;
  };
  // The cases alternate between on and off, so each one needs a real change of state.
  for (Case c : {Case{0.2f, false}, Case{0.7f, true}, Case{0.69f, false}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.blend);
    s->SetBlending(c.blend);
    EXPECT_EQ(target->enabled(), c.on);
  }
}

}  // namespace
}  // namespace gameplay_test
