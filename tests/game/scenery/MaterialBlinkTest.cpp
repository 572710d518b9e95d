/*
 * Checks the rhythm of MaterialBlink and that it, like MaterialColor, paints a copy and not the
 * shared material. blink() builds a lamp with unequal durations, and switches() steps frames and
 * notes when the shown colour changes. The tests compare those times with the expected ones, both
 * from the start of the run and long after it.
 */
#include "game/scenery/MaterialBlink.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/MaterialColor.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

const eng::Color On(1, 0, 0, 1);
const eng::Color Off(0, 0, 1, 1);

class MaterialBlinkTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    shared = std::make_shared<eng::Material>("lit");
    // Only _Color is set. The blink writes _Tint, so finding _Tint on this material later would
    // show that the shared one had been painted.
    shared->setColor("_Color", eng::Color(0.5f, 0.5f, 0.5f, 1));
  }
  MaterialBlink* blink() {
    eng::SceneObject* o = world_->createObject("Lamp");
    o->setActive(false);
    o->add<eng::MeshRenderer>()->material = shared;
    auto* b = o->add<MaterialBlink>();
    b->State = true;
    // The durations differ so that the switch times tell which of them goes with which colour.
    b->OnDuration = 1;
    b->OffDuration = 3;
    b->ColorProperty = "_Tint";
    b->OnColor = On;
    b->OffColor = Off;
    o->setActive(true);
    return b;
  }
  /// Game times at which the shown colour changed over the next n frames, and the colour shown
  /// first.
  std::vector<double> switches(MaterialBlink& b, int n, eng::Color& first) {
    std::vector<double> out;
    auto* r = b.object().get<eng::MeshRenderer>();
    std::optional<eng::Color> last;
    for (int i = 0; i < n; ++i) {
      frames(1);
      eng::Color now = r->material->color("_Tint", {});
      // The first sample is only reported through first; it is not a switch, however the lamp
      // looked before.
      if (!last) first = now;
      else if (now != *last) out.push_back(eng::Time::gameTime());
      last = now;
    }
    return out;
  }
  std::shared_ptr<eng::Material> shared;
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  // Switches fall on whole frames, so a frame and a half, 0.025 s, is allowed either way.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1.5 / 60) << "switch " << i;
}

TEST_F(MaterialBlinkTest, TheOnColourStaysForOffDurationAndTheOffColourForOnDuration) {
  MaterialBlink* b = blink();
  eng::Color first;
  // Nine seconds take in the switches at 3, 4, 7 and 8 s and end before the next one at 11 s.
  auto times = switches(*b, 9 * 60, first);
  EXPECT_EQ(first, On);
  // On from the first frame for 3 s, off for 1 s, on for 3 s, off again.
  expectTimes(times, {3, 4, 7, 8});
  EXPECT_FALSE(shared->hasColor("_Tint")) << "the shared material must not change";
  EXPECT_TRUE(b->object().get<eng::MeshRenderer>()->ownsMaterial());
}

TEST_F(MaterialBlinkTest, ABlinkThatStartsLateKeepsItsRhythmInsteadOfCatchingUp) {
  // A level loaded 100 s into the run: the first switch still comes at once, then the durations hold.
  world_->runFrame(100);
  // The blink's first frame is the one after this reading, so its time is one frame later; the
  // expected switches count from there.
  const double firstFrame = eng::Time::gameTime() + FrameTime;
  MaterialBlink* b = blink();
  eng::Color first;
  // Five seconds hold just the switches 3 s and 4 s after the first frame. A blink working off the
  // missed 100 s would add more, and the size check would fail.
  auto times = switches(*b, 5 * 60, first);
  EXPECT_EQ(first, On);
  expectTimes(times, {firstFrame + 3, firstFrame + 4});
}

TEST_F(MaterialBlinkTest, MaterialColorPaintsOnlyItsOwnCopy) {
  eng::SceneObject* o = world_->createObject("Crate");
  auto* renderer = o->add<eng::MeshRenderer>();
  renderer->material = shared;
  o->add<MaterialColor>()->Color = eng::Color(0, 1, 0, 1);
  frames(1);
  EXPECT_EQ(renderer->material->color("_Color"), eng::Color(0, 1, 0, 1));
  EXPECT_EQ(shared->color("_Color"), eng::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace scenery_test
