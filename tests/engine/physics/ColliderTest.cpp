/*
 * Builds small scenes through the world, runs them for a fixed number of physics steps, then
 * checks where bodies came to rest, which contacts were recorded and what box queries find. The
 * resting heights follow from shape size plus a ball's radius of 0.5, so a wrong shape shows up as
 * a wrong height. Changes made between steps are followed by at least one more step before the
 * results are read. Spies on the objects keep the contact calls, and the world's body and
 * collision object counts show what is in the simulation.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace physics_test {
namespace {

using eng::Vec3;

class ColliderTest : public PhysicsTest {};

// All the shapes share one world and one run. Every ground gets its own lane with a ball above it,
// and the heights are compared once all the balls have settled.
TEST_F(ColliderTest, BallRestsOnTopOfEachShapeAtItsSizeCentreAndScale) {
  struct Case {
    const char* name;
    std::function<void(eng::SceneObject&)> build;
    float top;  // where the ground's surface is, under the ball
    float tolerance;
  };
  const Case cases[] = {
      {"box",
       [](eng::SceneObject& o) {
         o.add<eng::BoxCollider>()->setSize({2, 1, 2});
       },
       0.5f, 0.02f},
      {"scaled box",
       [](eng::SceneObject& o) {
         // The collider keeps its default height of 1, so a y scale of 0.5 leaves 0.25 above the
         // centre.
         o.setLocalScale({2, 0.5f, 2});
         o.add<eng::BoxCollider>();
       },
       0.25f, 0.02f},
      {"box off centre",
       [](eng::SceneObject& o) {
         o.add<eng::BoxCollider>()->setCenter({0, 1, 0});
       },
       1.5f, 0.02f},
      {"capsule along x",
       [](eng::SceneObject& o) {
         auto* c = o.add<eng::CapsuleCollider>();
         // Lying along x, the capsule's height of 4 runs sideways and only its radius of 0.5
         // counts upwards.
         c->setDirection(0);
         c->setHeight(4);
       },
       0.5f, 0.02f},
      // Hulls and triangles keep Bullet's 0.04 collision margin around them.
      {"convex hull",
       [](eng::SceneObject& o) {
         // The ninth point lies inside the other eight and must not alter the hull. The top is the
         // 0.5 corner height plus the 0.04 margin, giving 0.54.
         o.add<eng::ConvexMeshCollider>()->setPoints({{-1, -0.5f, -1},
                                                      {1, -0.5f, -1},
                                                      {-1, -0.5f, 1},
                                                      {1, -0.5f, 1},
                                                      {-1, 0.5f, -1},
                                                      {1, 0.5f, -1},
                                                      {-1, 0.5f, 1},
                                                      {1, 0.5f, 1},
                                                      {0, 0, 0}});
       },
       0.54f, 0.03f},
      {"hull of a mesh", [](eng::SceneObject& o) { o.add<eng::ConvexMeshCollider>()->setMesh(eng::Mesh::makePrimitive("cube")); },
       0.54f, 0.03f},
      {"triangles",
       [](eng::SceneObject& o) {
         // The quad is wound so that both triangles face up, towards the falling ball. The 0.05
         // tolerance leaves room for the margin: a surface at 0.29 still passes for 0.25.
         o.add<eng::MeshCollider>()->setTriangles({{-2, 0.25f, -2}, {2, 0.25f, -2}, {2, 0.25f, 2}, {-2, 0.25f, 2}},
                                                  {0, 2, 1, 0, 3, 2});
       },
       0.25f, 0.05f},
      {"triangles of a mesh", [](eng::SceneObject& o) { o.add<eng::MeshCollider>()->setMesh(eng::Mesh::makePrimitive("cube")); }, 0.5f,
       0.05f},
  };
  std::vector<eng::SceneObject*> balls;
  float lane = 0;
  for (auto& c : cases) {
    auto* ground = world_->createObject(c.name);
    ground->setPosition({lane, 0, 0});
    c.build(*ground);
    balls.push_back(ball(c.name, {lane, 3, 0}));
    // The widest grounds are 4 across, so lanes 10 apart keep a ball from touching its neighbour's
    // ground.
    lane += 10;
  }
  steps(120);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(balls[i]->position().y, cases[i].top + 0.5f, cases[i].tolerance);
    // Height alone could match while a ball is still passing through it; a near-zero speed shows
    // that it rests.
    EXPECT_NEAR(balls[i]->get<eng::RigidBody>()->velocity().y, 0.0f, 0.05f);
  }
}

TEST_F(ColliderTest, ChildColliderJoinsTheBodyAndReportsToTheBodysObjectToo) {
  auto* ground = floor();
  auto* groundSpy = ground->add<PhysicsSpy>();
  auto* body = world_->createObject("Body");
  body->setPosition({0, 3, 0});
  auto* rb = body->add<eng::RigidBody>();
  auto* bodySpy = body->add<PhysicsSpy>();
  // The foot has no rigid body of its own, so its box has to attach to the one on its parent.
  auto* foot = world_->createObject("Foot", body);
  foot->setLocalPosition({0, -1, 0});
  auto* footBox = foot->add<eng::BoxCollider>();
  footBox->setSize({1, 0.2f, 1});
  auto* footSpy = foot->add<PhysicsSpy>();
  steps(120);

  EXPECT_EQ(footBox->attachedBody(), rb);
  // Neither the floor nor the foot adds to this count, as only the parent carries a rigid body.
  EXPECT_EQ(physics().bodyCount(), 1u);
  // The body rests on its foot: the foot's bottom on the floor, the body a unit above the foot.
  EXPECT_NEAR(foot->position().y, 0.1f, 0.02f);
  EXPECT_NEAR(body->position().y, 1.1f, 0.02f);

  // The same contact reaches both the body's object and the foot. Both name the foot's box as
  // their own collider, and the floor, having no rigid body, leaves otherBody unset.
  for (auto* spy : {bodySpy, footSpy}) {
    auto begins = spy->of("begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].ownCollider.get(), footBox);
    EXPECT_EQ(begins[0].otherObject.get(), ground);
    EXPECT_FALSE(begins[0].otherBody.isSet());
  }
  auto begins = groundSpy->of("begin");
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].otherCollider.get(), footBox);
  // Seen from the floor, the other object is the one that owns the body, not the foot;
  // otherCollider tells which part touched.
  EXPECT_EQ(begins[0].otherObject.get(), body);
  EXPECT_EQ(begins[0].otherBody.get(), rb);
}

TEST_F(ColliderTest, DisabledBodyLeavesItsCollidersStatic) {
  floor();
  auto* lower = ball("Lower", {0, 0.5f, 0});
  steps(5);
  auto* rb = lower->get<eng::RigidBody>();
  rb->setEnabled(false);
  steps(1);
  EXPECT_EQ(lower->get<eng::SphereCollider>()->attachedBody(), nullptr);
  EXPECT_EQ(physics().bodyCount(), 0u);
  // The floor and the lower ball's sphere: without its body the sphere still takes part in
  // collisions.
  EXPECT_EQ(physics().collisionObjectCount(), 2u);
  // A static ball now: another one lands and balances on it.
  auto* upper = ball("Upper", {0, 3, 0});
  steps(100);
  // The lower ball's top is at 1.0, so the upper one's centre rests at 1.0 + 0.5. Both share x and
  // z, which lets it balance.
  EXPECT_NEAR(upper->position().y, 1.5f, 0.02f);

  rb->setEnabled(true);
  steps(1);
  EXPECT_EQ(lower->get<eng::SphereCollider>()->attachedBody(), rb);
  EXPECT_EQ(physics().bodyCount(), 2u);

  upper->setActive(false);
  steps(1);
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().collisionObjectCount(), 2u);
}

TEST_F(ColliderTest, StaticColliderMovedByCodeTakesItsGroundAway) {
  auto* ground = floor({4, 1, 4});
  auto* b = ball("Ball", {0, 2, 0});
  steps(60);
  ASSERT_NEAR(b->position().y, 0.5f, 0.02f);
  // The height stays the same and only x changes. The floor now spans x from 18 to 22, leaving
  // nothing under the ball at 0.
  ground->setPosition({20, -0.5f, 0});
  steps(30);
  EXPECT_LT(b->position().y, -1.0f);
}

TEST_F(ColliderTest, EqualCollidersKeepTheirOwnSizeWhenOneChangesOrGoes) {
  // A floating ball and a crate, each with a clone beside it and a twin of equal values at twice
  // the scale: equal shapes are built once and held by all who match, so this is where a resize,
  // a scale or a destroyed source could reach the wrong collider.
  auto floating = [&](eng::SceneObject& o) {
    o.add<eng::RigidBody>()->setUseGravity(false);
    o.add<eng::SphereCollider>()->setRadius(1);
  };
  auto crate = [](eng::SceneObject& o) { o.add<eng::BoxCollider>()->setSize({2, 2, 2}); };
  struct Row {
    eng::SceneObject *source, *clone, *twin;
  };
  // A row places the source at x 0, the clone at 10 and the twin at 20. The source has been
  // through a step before it is cloned, so the clone copies a collider already in use.
  auto row = [&](const char* name, float z, const std::function<void(eng::SceneObject&)>& build) {
    auto* source = world_->createObject(name);
    source->setPosition({0, 0, z});
    build(*source);
    auto* twin = world_->createObject(std::string(name) + " twin");
    twin->setPosition({20, 0, z});
    twin->setLocalScale(Vec3(2));
    build(*twin);
    steps(1);
    return Row{source, world_->clone(*source, Vec3(10, 0, z), eng::Quat(1, 0, 0, 0)), twin};
  };
  const Row rows[] = {row("Ball", 0, floating), row("Crate", 10, crate)};
  // What a small box probe finds this far above an object's centre (the crate's top face is as
  // far up as the ball's).
  auto found = [&](const eng::SceneObject* o, float up) {
    Vec3 at = o->position() + Vec3(0, up, 0);
    auto hits = physics().overlapBox(at, Vec3(0.05f), eng::Quat(1, 0, 0, 0));
    return hits.size() == 1 && &hits[0]->object() == o;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source->name());
    steps(1);
    EXPECT_TRUE(found(r.source, 0.9f));
    EXPECT_TRUE(found(r.clone, 0.9f));
    EXPECT_FALSE(found(r.clone, 1.5f));
    EXPECT_TRUE(found(r.twin, 1.9f));

    // The clone grows; its source and the twin stay as they were.
    auto* sphere = r.clone->get<eng::SphereCollider>();
    // A radius of 1.6 and a box of 3.2 both put the top at 1.6, so the same probe heights serve
    // either row.
    if (sphere) sphere->setRadius(1.6f);
    else r.clone->get<eng::BoxCollider>()->setSize({3.2f, 3.2f, 3.2f});
    steps(1);
    EXPECT_TRUE(found(r.clone, 1.5f));
    EXPECT_FALSE(found(r.source, 1.5f));
    EXPECT_TRUE(found(r.source, 0.9f));
    EXPECT_TRUE(found(r.twin, 1.9f));

    // A copy of the grown clone outlives it, and the twin comes down to the source's size.
    auto* copy = world_->clone(*r.clone, r.clone->position() + Vec3(0, 0, 5), eng::Quat(1, 0, 0, 0));
    steps(1);
    world_->destroy(r.clone);
    world_->destroy(r.source);
    // At scale 1 the twin has the values the source was built with, just as the source goes away.
    r.twin->setLocalScale(Vec3(1));
    // The scale is set on the object, not on its colliders, so they are refreshed to take it up.
    // Going through the base type serves spheres and boxes alike.
    for (eng::Collider* c : r.twin->getAll<eng::Collider>()) c->refresh();
    // destroy() takes effect at the end of the frame, so the second step is the first to run
    // without the source and the clone.
    steps(2);
    EXPECT_TRUE(found(copy, 1.5f));
    EXPECT_TRUE(found(r.twin, 0.9f));
    EXPECT_FALSE(found(r.twin, 1.5f));
  }
  // The floating ones stayed where they were put.
  EXPECT_NEAR(rows[0].twin->position().y, 0.0f, 1e-4f);
}

TEST_F(ColliderTest, UnusableShapeDataIsReportedAndCollidesWithNothing) {
  floor();
  eng::LogCapture log;
  auto* broken = world_->createObject("Broken");
  broken->setPosition({0, 1, 0});
  // Four indices make one triangle and leave one over, which rejects the whole mesh rather than
  // just the extra index.
  broken->add<eng::MeshCollider>()->setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0});
  auto* outside = world_->createObject("Outside");
  outside->add<eng::MeshCollider>()->setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
  auto* empty = world_->createObject("Empty");
  empty->add<eng::ConvexMeshCollider>();
  steps(1);
  EXPECT_TRUE(log.contains("MeshCollider on 'Broken': 4 indices do not make whole triangles; it collides with nothing"));
  EXPECT_TRUE(log.contains("MeshCollider on 'Outside': index 3 is outside the 3 vertices; it collides with nothing"));
  EXPECT_TRUE(log.contains("ConvexMeshCollider on 'Empty': no points and no mesh; it collides with nothing"));
  // One error per collider: nothing is logged for the moment between add and setTriangles, when
  // the mesh is still empty.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 3);
  EXPECT_EQ(physics().collisionObjectCount(), 1u);  // the floor only
}

}  // namespace
}  // namespace physics_test
