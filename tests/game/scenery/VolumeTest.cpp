/*
 * Loads three volumes from scene text, runs one frame, and checks which of them gained a collider
 * and with what centre and size.
 */
#include "game/scenery/Volume.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

using VolumeTest = SceneryTest;

TEST_F(VolumeTest, BecomesATriggerBoxOfItsBoundsOnlyWhenTriggerIsSet) {
  eng::Scene* s = world_->loadSceneFromText(R"({"objects": [
      {"name": "Plain", "components": [{"type": "Volume", "bounds": {"center": [0, 1, 0], "size": [2, 3, 4]}}]},
      {"name": "Zone", "components": [{"type": "Volume", "Trigger": true, "bounds": {"center": [0, 1, 0], "size": [2, 3, 4]}}]},
      {"name": "Unit", "components": [{"type": "Volume", "Trigger": true}]}
    ]})",
                                            "Volumes");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
  frames(1);
  // Plain has bounds but leaves Trigger out, so it must get no collider of any kind.
  EXPECT_EQ(s->root(0)->get<eng::Collider>(), nullptr);
  struct Want {
    size_t root;
    eng::Vec3 center, size;
  };
  // Root 1 is Zone, whose bounds must arrive unchanged in the box. Root 2 is Unit, which gives no
  // bounds and so shows the default: a box of size 1 centred on the origin.
  for (const Want& w : {Want{1, {0, 1, 0}, {2, 3, 4}}, Want{2, {0, 0, 0}, {1, 1, 1}}}) {
    auto* box = s->root(w.root)->get<eng::BoxCollider>();
    ASSERT_NE(box, nullptr) << s->root(w.root)->name();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), w.center);
    EXPECT_EQ(box->size(), w.size);
  }
}

}  // namespace
}  // namespace scenery_test
