#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"

namespace physics_test {
namespace {

using eng::Vec3;

class PhysicsWorldTest : public PhysicsTest {};

TEST_F(PhysicsWorldTest, ContactBeginsOnceThenStaysEveryStepOnBothSides) {
  auto* ground = floor();
  auto* groundSpy = ground->add<PhysicsSpy>();
  auto* b = ball("Ball", {0, 2, 0});
  auto* ballSpy = b->add<PhysicsSpy>();
  steps(100);

  for (auto* spy : {ballSpy, groundSpy}) {
    ASSERT_GT(spy->calls.size(), 50u);
    EXPECT_EQ(spy->calls[0].kind, "begin");
    for (size_t i = 1; i < spy->calls.size(); ++i) {
      EXPECT_EQ(spy->calls[i].kind, "stay");
      EXPECT_EQ(spy->calls[i].frame, spy->calls[i - 1].frame + 1);  // one per step, none missed
    }
    EXPECT_EQ(spy->calls.back().frame, eng::Time::frameCount());
  }
  const auto& seenByBall = ballSpy->calls.back();
  EXPECT_EQ(seenByBall.otherObject.get(), ground);
  EXPECT_EQ(seenByBall.otherCollider.get(), ground->get<eng::BoxCollider>());
  EXPECT_FALSE(seenByBall.otherBody.isSet());
  EXPECT_EQ(seenByBall.ownCollider.get(), b->get<eng::SphereCollider>());
  EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-3f);  // the floor pushes the ball up
  EXPECT_NEAR(seenByBall.point.y, 0.0f, 0.02f);
  const auto& seenByGround = groundSpy->calls.back();
  EXPECT_EQ(seenByGround.otherObject.get(), b);
  EXPECT_EQ(seenByGround.otherBody.get(), b->get<eng::RigidBody>());
  EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnce) {
  floor();
  auto* gate = world_->createObject("Gate");
  gate->setPosition({0, 5, 0});
  auto* volume = gate->add<eng::BoxCollider>();
  volume->setSize({3, 2, 3});
  volume->setTrigger(true);
  auto* gateSpy = gate->add<PhysicsSpy>();
  auto* b = ball("Ball", {0, 9, 0});
  auto* ballSpy = b->add<PhysicsSpy>();
  steps(90);

  // It fell straight through to the floor: a trigger stops nothing.
  EXPECT_NEAR(b->position().y, 0.5f, 0.02f);
  ASSERT_EQ(gateSpy->calls.size(), 1u);
  EXPECT_EQ(gateSpy->calls[0].kind, "trigger");
  EXPECT_EQ(gateSpy->calls[0].otherCollider.get(), b->get<eng::SphereCollider>());
  EXPECT_EQ(gateSpy->calls[0].otherBody.get(), b->get<eng::RigidBody>());
  // The ball hears the gate once, then its floor contact.
  ASSERT_FALSE(ballSpy->of("trigger").empty());
  EXPECT_EQ(ballSpy->of("trigger").size(), 1u);
  EXPECT_EQ(ballSpy->of("trigger")[0].otherCollider.get(), volume);
  EXPECT_EQ(ballSpy->of("begin").size(), 1u);

  // Put back above, it enters again.
  b->setPosition({0, 9, 0});
  b->get<eng::RigidBody>()->setVelocity({0, 0, 0});
  steps(90);
  EXPECT_EQ(gateSpy->of("trigger").size(), 2u);
  EXPECT_GT(gateSpy->of("trigger")[1].frame, gateSpy->of("trigger")[0].frame + 60);
}

TEST_F(PhysicsWorldTest, TriggerNeedsABodyOnOneSide) {
  auto* gate = world_->createObject("Gate");
  auto* volume = gate->add<eng::BoxCollider>();
  volume->setSize({4, 4, 4});
  volume->setTrigger(true);
  auto* gateSpy = gate->add<PhysicsSpy>();
  auto* wall = world_->createObject("Wall");
  wall->add<eng::BoxCollider>();
  auto* held = ball("Held", {1, 0, 0});
  held->get<eng::RigidBody>()->setKinematic(true);
  steps(3);
  // The kinematic body counts, the static wall inside it does not; the entry comes once.
  ASSERT_EQ(gateSpy->calls.size(), 1u);
  EXPECT_EQ(gateSpy->calls[0].otherObject.get(), held);
}

TEST_F(PhysicsWorldTest, OverlapBoxFindsCollidersOnTheMaskedLayers) {
  const int props = 8, zones = 9;
  eng::Layers::define(props, "PhysicsTestProps");
  eng::Layers::define(zones, "PhysicsTestZones");
  auto make = [&](const char* name, Vec3 at, int layer) {
    auto* o = world_->createObject(name);
    o->setPosition(at);
    o->setLayer(layer);
    return o;
  };
  auto* a = make("A", {0, 0, 0}, 0)->add<eng::BoxCollider>();
  auto* b = make("B", {3, 0, 0}, props)->add<eng::SphereCollider>();
  auto* c = make("C", {6, 0, 0}, zones)->add<eng::BoxCollider>();
  c->setTrigger(true);
  // A child collider of a body on the default layer, on a layer of its own.
  auto* carrier = make("Carrier", {0, 0, 3}, 0);
  auto* rb = carrier->add<eng::RigidBody>();
  rb->setUseGravity(false);
  carrier->add<eng::SphereCollider>();
  auto* d = world_->createObject("D", carrier);
  d->setLayer(props);
  d->setLocalPosition({0, 2, 0});
  auto* dBox = d->add<eng::BoxCollider>();

  const uint32_t all = 0xFFFFFFFFu;
  const eng::Quat none(1, 0, 0, 0);
  const eng::Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  struct Case {
    const char* name;
    Vec3 center, half;
    eng::Quat rotation;
    uint32_t mask;
    std::vector<eng::Collider*> expected;
  };
  const std::vector<Case> cases = {
      {"all layers", {3, 1, 1.5f}, {4, 2, 3}, none, all, {a, b, c, carrier->get<eng::SphereCollider>(), dBox}},
      {"props only", {3, 1, 1.5f}, {4, 2, 3}, none, eng::Layers::mask(props), {b, dBox}},
      {"triggers count", {3, 1, 1.5f}, {4, 2, 3}, none, eng::Layers::maskOf({"PhysicsTestZones"}), {c}},
      {"a thin bar between A and B reaches both", {1.5f, 0, 0}, {1.2f, 0.05f, 0.05f}, none, all, {a, b}},
      {"the same bar turned across reaches neither", {1.5f, 0, 0}, {1.2f, 0.05f, 0.05f}, turned, all, {}},
      {"empty space", {20, 0, 0}, {1, 1, 1}, none, all, {}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(physics().overlapBox(k.center, k.half, k.rotation, k.mask), k.expected);
  }
  // A disabled collider is not there.
  b->setEnabled(false);
  EXPECT_EQ(eng::Physics::overlapBox({3, 0, 0}, {1, 1, 1}, none), std::vector<eng::Collider*>{});
}

TEST_F(PhysicsWorldTest, ColliderSizedRightAfterItIsAddedIsBuiltAtThatSize) {
  // As a component that adds its own volume does: add, then set the values.
  auto* zone = world_->createObject("Zone");
  auto* box = zone->add<eng::BoxCollider>();
  box->setCenter({0, 5, 0});
  box->setSize({2, 2, 2});
  box->setTrigger(true);
  EXPECT_EQ(physics().overlapBox({0, 5.8f, 0}, {0.1f, 0.1f, 0.1f}, eng::Quat(1, 0, 0, 0)), std::vector<eng::Collider*>{box});
  EXPECT_TRUE(physics().overlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}, eng::Quat(1, 0, 0, 0)).empty());
  // Resized later, it follows at the next step.
  box->setSize({2, 12, 2});
  steps(1);
  EXPECT_EQ(physics().overlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}, eng::Quat(1, 0, 0, 0)), std::vector<eng::Collider*>{box});
}

TEST_F(PhysicsWorldTest, DestroyedObjectsLeaveTheWorldAndTheirPairsAreNotReported) {
  auto* ground = floor();
  auto* killer = ground->add<PhysicsSpy>();
  auto* late = ground->add<PhysicsSpy>();
  auto* doomed = ball("Doomed", {0, 2, 0});
  auto* survivor = ball("Survivor", {5, 2, 0});
  eng::Ref<eng::SceneObject> doomedRef(doomed);
  eng::Ref<eng::SceneObject> survivorRef(survivor);
  // The first listener frees the ball at once; nobody after it may see that pair any more.
  killer->onBegin = [&](const eng::Contact& c) {
    if (c.otherObject->name() == "Doomed") world_->destroyNow(c.otherObject);
  };
  steps(60);
  EXPECT_TRUE(doomedRef.isDestroyed());
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().collisionObjectCount(), 2u);
  ASSERT_EQ(killer->of("begin").size(), 2u);
  EXPECT_TRUE(killer->of("begin")[0].otherObject.isDestroyed());
  for (auto& call : late->calls) EXPECT_EQ(call.otherObject.get(), survivor);

  // The deferred destroy: gone at the end of the frame, no calls for it after.
  world_->destroy(survivor);
  size_t before = late->calls.size();
  steps(1);
  EXPECT_TRUE(survivorRef.isDestroyed());
  EXPECT_EQ(late->calls.size(), before + 1);  // the step of that frame still saw it
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().collisionObjectCount(), 1u);
  steps(5);
  EXPECT_EQ(late->calls.size(), before + 1);
}

}  // namespace
}  // namespace physics_test
