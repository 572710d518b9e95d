/*
 * Checks helpers that read and write single position and scale components, compute the bounds of
 * an object tree, measure distance and destroy objects. Positions are tested in world space under
 * a moved and scaled parent, while scales are local. For bounds, the tests build small trees that
 * mix active parts with switched-off ones placed far away, and compare the corners of the box with
 * values worked out by hand.
 */
#include "game/util/SceneObjectEx.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

// An empty component, needed because Distance is called with components and not with objects.
struct Marker : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Marker>("SceneObjectExMarker").base<eng::Component>().done();
    return t;
  }
};

class SceneObjectExTest : public test::EngineFixture {};

TEST_F(SceneObjectExTest, PositionComponentsAreInWorldSpace) {
  eng::SceneObject* parent = world_->createObject("Parent");
  parent->setLocalPosition(Vec3(10, 0, 0));
  parent->setLocalScale(Vec3(2));
  eng::SceneObject* child = world_->createObject("Child", parent);
  child->setLocalPosition(Vec3(1, 2, 3));
  // The parent's scale applies before its offset: 10 + 2 * 1 gives 12 for x, and 2 * 2 and 2 * 3
  // give 4 and 6 for the others.
  EXPECT_FLOAT_EQ(SceneObjectEx::x(*child), 12);
  EXPECT_FLOAT_EQ(SceneObjectEx::y(*child), 4);
  EXPECT_FLOAT_EQ(SceneObjectEx::z(*child), 6);
  SceneObjectEx::y(*child, -1);
  EXPECT_FLOAT_EQ(child->position().x, 12);
  EXPECT_FLOAT_EQ(child->position().y, -1);
  EXPECT_FLOAT_EQ(child->position().z, 6);
  SceneObjectEx::x(*child, 0);
  SceneObjectEx::z(*child, 0);
  // World x 0 under a parent at 10 with scale 2 is (0 - 10) / 2 = -5 in local terms.
  EXPECT_FLOAT_EQ(child->localPosition().x, -5);
  EXPECT_FLOAT_EQ(child->localPosition().z, 0);

  // An object with no renderer or collider gives a box of no size at its own position.
  eng::Bounds b = SceneObjectEx::GetBounds(*child);
  EXPECT_EQ(b.center, child->position());
  EXPECT_EQ(b.size, Vec3(0));
}

TEST_F(SceneObjectExTest, BoundsEncloseThePositionAndTheActiveRenderers) {
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->positions = {Vec3(-1, 0, 0), Vec3(1, 2, 0.5f)};
  mesh->recalculateBounds();
  eng::SceneObject* root = world_->createObject("Root");
  root->setPosition(Vec3(0, -10, 0));  // outside the renderers: the box still reaches it
  eng::SceneObject* body = world_->createObject("Body", root);
  body->setLocalPosition(Vec3(0, 10, 0));
  body->setLocalScale(Vec3(2));
  body->add<eng::MeshRenderer>()->mesh = mesh;
  eng::SceneObject* rope = world_->createObject("Rope", root);
  auto* line = rope->add<eng::LineRenderer>();
  // These points count as world positions. Taken relative to the rope, which sits at y -10, the
  // line would push the box below -10.
  line->points = {Vec3(5, 0, 0), Vec3(6, 1, 0)};
  line->width = 0.2f;
  eng::SceneObject* hidden = world_->createObject("Hidden", root);
  hidden->add<eng::MeshRenderer>()->mesh = mesh;
  // If the inactive object were counted, the box would reach to about x 100.
  hidden->setLocalPosition(Vec3(100, 0, 0));
  hidden->setActive(false);
  rope->add<eng::MeshRenderer>()->setEnabled(false);

  eng::Bounds b = SceneObjectEx::GetBounds(*root);
  // The body ends up at the world origin with scale 2, so its mesh spans (-2, 0, 0) to (2, 4, 1).
  // The line adds half its width, 0.1, on each side, which gives x 6.1 and z -0.1. The lowest y,
  // -10, is the root's own position.
  const std::pair<Vec3, Vec3> corners[] = {{b.min(), Vec3(-2, -10, -0.1f)}, {b.max(), Vec3(6.1f, 4, 1)}};
  for (auto [got, want] : corners)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "axis " << i;
}

// A trigger volume or a wall without a mesh still has a size: its active colliders count.
TEST_F(SceneObjectExTest, BoundsEncloseTheActiveColliders) {
  eng::SceneObject* root = world_->createObject("Root");
  eng::SceneObject* wall = world_->createObject("Wall", root);
  wall->setLocalPosition(Vec3(4, 0, 0));
  wall->add<eng::BoxCollider>()->setSize(Vec3(2, 6, 2));
  eng::SceneObject* beam = world_->createObject("Beam", root);
  beam->setLocalPosition(Vec3(-3, 0, 0));
  beam->setLocalScale(Vec3(2));
  auto* capsule = beam->add<eng::CapsuleCollider>();
  // Direction 0 lays the capsule along x. With the scale of 2 its height becomes 2 and its radius
  // 0.5, so it spans x -4 to -2.
  capsule->setDirection(0);
  capsule->setRadius(0.25f);
  capsule->setHeight(1);
  eng::SceneObject* off = world_->createObject("Off", root);
  off->setLocalPosition(Vec3(0, 50, 0));
  // The disabled collider sits at y 50, so counting it would show at once in the upper corner.
  off->add<eng::SphereCollider>()->setEnabled(false);

  eng::Bounds b = SceneObjectEx::GetBounds(*root);
  // The wall reaches from 3 to 5 in x and sets the y and z limits of 3 and 1; the beam sets only
  // the lowest x, -4.
  const std::pair<Vec3, Vec3> corners[] = {{b.min(), Vec3(-4, -3, -1)}, {b.max(), Vec3(5, 3, 1)}};
  for (auto [got, want] : corners)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "axis " << i;
}

TEST_F(SceneObjectExTest, ScaleComponentsAreLocal) {
  eng::SceneObject* o = world_->createObject("O");
  o->setLocalScale(Vec3(1, 2, 3));
  EXPECT_EQ(SceneObjectEx::lsx(*o), 1);
  EXPECT_EQ(SceneObjectEx::lsy(*o), 2);
  EXPECT_EQ(SceneObjectEx::lsz(*o), 3);
  SceneObjectEx::lsx(*o, 5);
  SceneObjectEx::lsy(*o, 6);
  SceneObjectEx::lsz(*o, 7);
  EXPECT_EQ(o->localScale(), Vec3(5, 6, 7));
  Vec3 v(1, 2, 3);
  EXPECT_EQ(SceneObjectEx::xy(v), eng::Vec2(1, 2));
  EXPECT_EQ(SceneObjectEx::xz(v), eng::Vec2(1, 3));
  EXPECT_EQ(SceneObjectEx::yz(v), eng::Vec2(2, 3));
}

TEST_F(SceneObjectExTest, DistanceAndDeferredDestroy) {
  eng::SceneObject* a = world_->createObject("A");
  eng::SceneObject* b = world_->createObject("B");
  a->setPosition(Vec3(1, 1, 1));
  b->setPosition(Vec3(4, 5, 1));
  // The offsets are 3, 4 and 0, so the distance is 5.
  EXPECT_FLOAT_EQ(SceneObjectEx::Distance(*a->add<Marker>(), *b->add<Marker>()), 5);

  // The reference does not keep the object alive; it turns empty once the object is gone, which
  // makes the moment of destruction visible.
  eng::Ref<eng::SceneObject> ref(b);
  SceneObjectEx::Destroy(*b);
  EXPECT_TRUE(ref) << "destroyed at the end of the frame";
  frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
