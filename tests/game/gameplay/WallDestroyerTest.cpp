#include "game/gameplay/WallDestroyer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/gameplay/Destroyable.h"

namespace gameplay_test {
namespace {

using eng::Vec3;

const uint32_t WallMask = 1u << WallLayer;

class WallDestroyerTest : public GameplayTest {
 protected:
  /// A ball resting on the floor at y = 0 with the destroyer's box just below its lowest point; the
  /// box is switched off, as in the shape templates: it is a measure, not a collider.
  eng::SceneObject* destroyer(bool withBox = true) {
    eng::SceneObject* o = world_->createObject("Destroyer");
    o->setActive(false);
    o->setPosition(Vec3(0, 0.5f, 0));
    o->add<eng::RigidBody>();
    o->add<eng::SphereCollider>();
    if (withBox) {
      auto* box = o->add<eng::BoxCollider>();
      box->setEnabled(false);
      box->setCenter(Vec3(0, -0.48f, 0));
      box->setSize(Vec3(0.5f, 0.2f, 0.5f));
    }
    o->add<WallDestroyer>()->wallLayerMask = static_cast<int32_t>(WallMask);
    o->setActive(true);
    return o;
  }
  /// A slab whose top face is at y = 0.
  eng::SceneObject* slab(int layer, bool destroyable) {
    eng::SceneObject* o = box("Slab", Vec3(0, -0.5f, 0), Vec3(6, 1, 6));
    o->setLayer(layer);
    o->get<eng::BoxCollider>()->refresh();
    if (destroyable) o->add<Destroyable>();
    return o;
  }
  /// A shape template woken at a blend value, above a wall template tilted by `tilt` degrees.
  BlendShape* shapeOverWall(const char* shapeName, float blend, eng::Ref<eng::SceneObject>& wall, float tilt = 0) {
    wall = world_->clone(*world_->assets().templateRoot("Wall"), Vec3(0), eng::eulerDegrees(Vec3(0, 0, tilt)));
    BlendShape* s =
        world_->clone(*world_->assets().templateRoot(shapeName), Vec3(0, 1.5f, 0), eng::Quat(1, 0, 0, 0))->get<BlendShape>();
    s->blending = blend;
    s->WakeUp();
    return s;
  }
};

TEST_F(WallDestroyerTest, TouchedDestroyableBreaksOnlyWhileTheBoxOverlapsAWallLayerCollider) {
  struct Case {
    const char* name;
    int slabLayer;
    bool slabDestroyable;
    bool wallInsideSlab;  // a wall-layer collider under the slab's top, which the ball never touches
    bool breaks;
  };
  const Case cases[] = {
      {"destroyable wall", WallLayer, true, false, true},
      {"destroyable off the wall layer", 0, true, false, false},
      {"another collider overlaps", 0, true, true, true},
      {"wall that cannot break", WallLayer, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Ref<eng::SceneObject> touched(slab(c.slabLayer, c.slabDestroyable));
    eng::SceneObject* inner = nullptr;
    if (c.wallInsideSlab) {
      inner = box("Inner", Vec3(0, -0.06f, 0), Vec3(1, 0.08f, 1));
      inner->setLayer(WallLayer);
    }
    eng::SceneObject* d = destroyer();
    steps(10);
    EXPECT_EQ(touched.isDestroyed(), c.breaks);
    world_->destroyNow(d);
    if (touched) world_->destroyNow(touched.get());
    if (inner) world_->destroyNow(inner);
  }
}

TEST_F(WallDestroyerTest, OnlyALastingContactBreaksAndTheFirstStepOfTouchingIsNotOne) {
  eng::Ref<eng::SceneObject> wall(slab(WallLayer, true));
  int calls = 0;
  wall->get<Destroyable>()->onDestroyedEvent.subscribe(eng::ListenerKey::token(this), [&] { ++calls; });
  destroyer();
  steps(1);  // the contact begins
  EXPECT_EQ(calls, 0);
  steps(1);  // and lasts
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wall.isDestroyed());
}

TEST_F(WallDestroyerTest, DestroyerWithoutABoxSaysSoAndBreaksNothing) {
  eng::Ref<eng::SceneObject> wall(slab(WallLayer, true));
  eng::LogCapture log;
  destroyer(false);
  EXPECT_EQ(log.texts(eng::LogLevel::Error),
            std::vector<std::string>{"WallDestroyer on 'Destroyer': no box collider on the object; it breaks nothing"});
  steps(10);
  EXPECT_FALSE(wall.isDestroyed());
}

TEST_F(WallDestroyerTest, ShapeTemplatesBreakWallsInTheirHeavyFormOnly) {
  struct Case {
    float blend;
    bool breaks;
  };
  // Level slabs lie flat or slope (a light shape rolls off a sloping one; a heavy one breaks it).
  for (float tilt : {0.0f, 14.0f})
    for (const char* name : {"ShapeBall", "ShapeCube", "ShapeCapsule"})
      for (Case c : {Case{0, false}, Case{0.5f, false}, Case{0.69f, false}, Case{0.7f, true}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << name << " at " << c.blend << ", slab tilted " << tilt);
        eng::Ref<eng::SceneObject> wall;
        BlendShape* s = shapeOverWall(name, c.blend, wall, tilt);
        steps(150);  // lands and rests or rolls off (or breaks through and falls on)
        EXPECT_EQ(wall.isDestroyed(), c.breaks);
        world_->destroyNow(&s->object());
        if (wall) world_->destroyNow(wall.get());
      }
}

TEST_F(WallDestroyerTest, LightShapeRestingOnAWallBreaksItOnceMadeHeavy) {
  eng::Ref<eng::SceneObject> wall;
  BlendShape* s = shapeOverWall("ShapeBall", 0, wall);
  steps(200);
  ASSERT_FALSE(wall.isDestroyed());
  EXPECT_NEAR(s->object().position().y, 0.7f, 0.02f);  // resting on the wall's top at 0.2
  s->SetBlending(1);
  steps(3);
  EXPECT_TRUE(wall.isDestroyed());
}

}  // namespace
}  // namespace gameplay_test
