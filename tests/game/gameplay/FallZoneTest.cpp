/*
 * Drops shapes and a plain body towards a fall zone at y = -20 and watches the player's group
 * shrink as the shapes are destroyed. A second case activates a zone whose collider is no trigger
 * and expects an error in the log.
 */
#include "game/gameplay/FallZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/gameplay/PlayerController.h"

namespace gameplay_test {
namespace {

using eng::Vec3;

class FallZoneTest : public GameplayTest {};

TEST_F(FallZoneTest, ShapesFallingIntoItLeaveTheGroupAndOtherBodiesStay) {
  world_->clone(*world_->assets().templateRoot("FallZone"), Vec3(0, -20, 0), eng::Quat(1, 0, 0, 0));
  auto* player = world_->createObject("Player")->add<PlayerController>();
  // playerAtStart puts the shape in the player's group without an AddShape call, hence the count
  // of 2 after one frame.
  BlendShape* early = shape("Early", Vec3(0, -10, 0), [](BlendShape& b) { b.playerAtStart = true; });
  BlendShape* late = shape("Late", Vec3(3, 0, 0), [](BlendShape& b) { b.playerAtStart = true; });
  eng::SceneObject* crate = world_->createObject("Crate");
  crate->setPosition(Vec3(-3, -10, 0));
  crate->add<eng::RigidBody>();
  crate->add<eng::SphereCollider>();
  eng::Ref<eng::SceneObject> earlyRef(&early->object()), lateRef(&late->object());
  frames(1);
  ASSERT_EQ(player->activeShapesCount(), 2);
  // The cap of 600 frames turns a shape that is never destroyed into a failed expectation instead
  // of an endless loop. Early starts 10 above the zone and Late 20 above it, so one is left when
  // Early goes.
  for (int i = 0; i < 600 && !earlyRef.isDestroyed(); ++i) frames(1);
  EXPECT_TRUE(earlyRef.isDestroyed());
  EXPECT_EQ(player->activeShapesCount(), 1);
  for (int i = 0; i < 600 && !lateRef.isDestroyed(); ++i) frames(1);
  EXPECT_TRUE(lateRef.isDestroyed());
  // An empty group: the level is lost.
  EXPECT_EQ(player->activeShapesCount(), 0);
  EXPECT_EQ(player->finishedNum(), 0);
  // Being below the zone's height shows that the crate went through it and was not destroyed.
  EXPECT_LT(crate->position().y, -20);
}

TEST_F(FallZoneTest, ZoneWithoutATriggerSaysSo) {
  eng::LogCapture log;
  eng::SceneObject* o = world_->createObject("Pit");
  // Kept inactive until both components are on it, since the zone looks for its trigger when it is
  // switched on.
  o->setActive(false);
  o->add<eng::BoxCollider>();
  o->add<FallZone>();
  o->setActive(true);
  EXPECT_EQ(log.texts(eng::LogLevel::Error),
            std::vector<std::string>{"FallZone on 'Pit': no trigger collider on the object; nothing falls into it"});
}

}  // namespace
}  // namespace gameplay_test
