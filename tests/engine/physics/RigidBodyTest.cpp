#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"

namespace physics_test {
namespace {

using eng::Quat;
using eng::RigidBody;
using eng::Vec3;

class RigidBodyTest : public PhysicsTest {};

float angleBetween(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST_F(RigidBodyTest, FallsUnderGravityAndWritesItsPoseBack) {
  auto* falling = ball("Falling", {0, 10, 0});
  auto* floating = ball("Floating", {3, 10, 0});
  floating->get<RigidBody>()->setUseGravity(false);
  steps(50);
  // Bullet integrates velocity first, then position: after n steps of dt, v = n g dt and the drop
  // is g dt^2 n (n + 1) / 2.
  const float dt = eng::Time::physicsStep();
  EXPECT_NEAR(falling->get<RigidBody>()->velocity().y, -9.81f * 50 * dt, 1e-3f);
  EXPECT_NEAR(falling->position().y, 10 - 9.81f * dt * dt * 50 * 51 / 2, 1e-3f);
  EXPECT_FLOAT_EQ(falling->position().x, 0);
  EXPECT_EQ(floating->position(), Vec3(3, 10, 0));

  // Gravity switched on later pulls from then on.
  floating->get<RigidBody>()->setUseGravity(true);
  steps(10);
  EXPECT_NEAR(floating->get<RigidBody>()->velocity().y, -9.81f * 10 * dt, 1e-3f);
}

TEST_F(RigidBodyTest, KinematicBodyStaysWhereCodePutsIt) {
  auto* platform = world_->createObject("Platform");
  platform->setPosition({0, 0, 0});
  auto* rb = platform->add<RigidBody>();
  rb->setKinematic(true);
  platform->add<eng::BoxCollider>()->setSize({4, 1, 4});
  rb->setVelocity({0, 5, 0});  // ignored while kinematic
  auto* falling = ball("Ball", {0, 3, 0}, 20);
  steps(150);
  EXPECT_EQ(platform->position(), Vec3(0, 0, 0));
  EXPECT_EQ(platform->rotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(rb->velocity(), Vec3(0));
  // The heavy ball came to rest on top of it: half the box plus the radius.
  EXPECT_NEAR(falling->position().y, 1.0f, 0.05f);

  // Moved away by code, it leaves the ball nothing to stand on.
  platform->setPosition({10, 0, 0});
  steps(20);
  EXPECT_EQ(platform->position(), Vec3(10, 0, 0));
  EXPECT_LT(falling->position().y, 0.5f);
}

TEST_F(RigidBodyTest, WokenKinematicBodyStartsFromRest) {
  auto* o = ball("Sleeper", {0, 5, 0});
  auto* rb = o->get<RigidBody>();
  rb->setKinematic(true);
  steps(20);
  EXPECT_EQ(o->position(), Vec3(0, 5, 0));
  rb->setKinematic(false);
  steps(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * eng::Time::physicsStep(), 1e-4f);
  EXPECT_LT(o->position().y, 5.0f);
}

TEST_F(RigidBodyTest, VelocityChangeDoesNotDependOnMass) {
  // Lift as the shapes get it: a change made on the velocity itself each step.
  const float masses[] = {0.05f, 1.0f, 80.0f};
  std::vector<eng::SceneObject*> balls;
  for (float m : masses) {
    balls.push_back(ball("Ball", {static_cast<float>(balls.size()) * 3, 0, 0}, m));
    balls.back()->get<RigidBody>()->setUseGravity(false);
  }
  for (int i = 0; i < 10; ++i) {
    for (auto* b : balls) {
      auto* rb = b->get<RigidBody>();
      rb->setVelocity(rb->velocity() + Vec3(0, 3, 0));
      // A mass change (the morph) in between does not touch the velocity either.
      rb->setMass(rb->mass() * 2);
    }
    steps(1);
  }
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(masses[i]);
    EXPECT_NEAR(balls[i]->get<RigidBody>()->velocity().y, 30.0f, 1e-4f);
    EXPECT_NEAR(balls[i]->position().y, balls[0]->position().y, 1e-5f);
  }
  EXPECT_GT(balls[0]->position().y, 3.0f);
}

TEST_F(RigidBodyTest, BallsSlidingOnTheFloorStartRollingAlikeWhateverTheirMass) {
  // Friction turns a sliding ball at a rate its mass cancels out of, as long as the body's turning
  // inertia is the one of its own mass: equal balls share their shape, and a clone keeps its
  // source's mass until told otherwise.
  floor();
  auto* light = ball("Light", {0, 0.5f, 0}, 1);
  struct Case {
    const char* name;
    eng::SceneObject* ball;
  };
  auto* heavyFromTheStart = ball("Heavy from the start", {0, 0.5f, 3}, 1);
  heavyFromTheStart->get<RigidBody>()->setMass(5);
  auto* clone = world_->clone(*light, Vec3(0, 0.5f, 6), Quat(1, 0, 0, 0));
  auto* heavyClone = world_->clone(*light, Vec3(0, 0.5f, 9), Quat(1, 0, 0, 0));
  heavyClone->get<RigidBody>()->setMass(5);
  auto* madeHeavyLater = ball("Made heavy later", {0, 0.5f, 12}, 1);
  steps(1);
  madeHeavyLater->get<RigidBody>()->setMass(5);
  const Case cases[] = {{"light", light},
                        {"heavy from the start", heavyFromTheStart},
                        {"clone", clone},
                        {"heavy clone", heavyClone},
                        {"made heavy later", madeHeavyLater}};
  for (const Case& c : cases) c.ball->get<RigidBody>()->setVelocity({4, 0, 0});
  steps(5);
  const float spin = light->get<RigidBody>()->angularVelocity().z;
  EXPECT_LT(spin, -1.0f);  // rolling towards +x turns about -z
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.ball->get<RigidBody>()->angularVelocity().z, spin, 1e-3f * std::abs(spin));
    EXPECT_NEAR(c.ball->position().x, light->position().x, 1e-4f);
  }
}

TEST_F(RigidBodyTest, MoveRotationReachesTheTargetWithinOneStep) {
  const Quat target = eng::eulerDegrees({30, 45, 60});
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    auto* o = ball("Turning", {kinematic ? 5.0f : 0.0f, 0, 0});
    auto* rb = o->get<RigidBody>();
    rb->setUseGravity(false);
    rb->setKinematic(kinematic);
    steps(1);
    rb->moveRotation(target);
    EXPECT_EQ(rb->rotation(), Quat(1, 0, 0, 0));  // nothing turns before the step
    steps(1);
    EXPECT_LT(angleBetween(o->rotation(), target), 0.01f);
    EXPECT_NEAR(o->position().x, kinematic ? 5.0f : 0.0f, 1e-6f);
    // And it stays there: a dynamic body keeps no spin from the move.
    steps(5);
    EXPECT_LT(angleBetween(o->rotation(), target), 0.01f);
  }
}

TEST_F(RigidBodyTest, MovingTheObjectTeleportsTheBody) {
  floor();
  auto* o = ball("Ball", {0, 5, 0});
  steps(10);
  float speed = o->get<RigidBody>()->velocity().y;
  ASSERT_LT(speed, -1.0f);
  o->setPosition({10, 20, 0});
  steps(1);
  // It goes on from the new place and keeps falling at the speed it had.
  EXPECT_NEAR(o->position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(o->position().y, 20.0f + (speed - 9.81f * eng::Time::physicsStep()) * eng::Time::physicsStep(), 1e-3f);
  // The rigid body's own setter does the same.
  o->get<RigidBody>()->setPosition({-10, 0.5f, 0});
  o->get<RigidBody>()->setVelocity({0, 0, 0});
  steps(30);
  EXPECT_NEAR(o->position().x, -10.0f, 1e-3f);
  EXPECT_NEAR(o->position().y, 0.5f, 0.05f);  // resting on the floor there
}

TEST_F(RigidBodyTest, CloneGetsItsOwnBody) {
  auto* original = ball("Original", {0, 10, 0}, 5);
  original->get<RigidBody>()->setDrag(0.25f);
  steps(5);
  ASSERT_EQ(physics().bodyCount(), 1u);
  auto* copy = world_->clone(*original, Vec3(4, 10, 0), Quat(1, 0, 0, 0));
  auto* rb = copy->get<RigidBody>();
  EXPECT_FLOAT_EQ(rb->mass(), 5);
  EXPECT_FLOAT_EQ(rb->drag(), 0.25f);
  steps(1);
  EXPECT_EQ(physics().bodyCount(), 2u);
  // The copy starts at rest where it was put; the original went on falling.
  EXPECT_NEAR(copy->position().x, 4.0f, 1e-5f);
  EXPECT_GT(copy->position().y, original->position().y);

  rb->setVelocity({0, 50, 0});
  float originalSpeed = original->get<RigidBody>()->velocity().y;
  steps(1);
  EXPECT_LT(original->get<RigidBody>()->velocity().y, originalSpeed);
  EXPECT_GT(rb->velocity().y, 40.0f);

  world_->destroy(original);
  steps(1);
  EXPECT_EQ(physics().bodyCount(), 1u);
  float y = copy->position().y;
  steps(1);
  EXPECT_NE(copy->position().y, y);
}

/// Runs the test's hook, when one is set, in its created hook: what a component listed between a
/// collider and the body on the same object may do before the body joins.
struct BeforeTheBody : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<BeforeTheBody>("RigidBodyTestBeforeTheBody").base<eng::Component>().done();
    return t;
  }
  static inline std::function<void(eng::SceneObject&)> hook;
  void onCreated() override {
    if (hook) hook(object());
  }
};

TEST_F(RigidBodyTest, ACloneBodyTakesInCollidersBuiltOrMovedBelowItBeforeItJoins) {
  // A body joining a copy usually finds the copy's colliders not built yet; these are the cases
  // where one below it already stands alone in the world when the body's own hooks come.
  struct Case {
    const char* what;
    std::function<void(eng::SceneObject& copy, eng::SceneObject& loose)> beforeTheBody;
    size_t objectsAfter;  // two bodies and, unless it joined the copy's, the box
  };
  const Case cases[] = {
      {"the copy's own sphere, built by a flush in between", [this](eng::SceneObject&, eng::SceneObject&) { physics().flush(); }, 3},
      {"a static box already in the world, moved under the copy",
       [](eng::SceneObject& copy, eng::SceneObject& loose) { loose.setParent(&copy, false); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* source = world_->createObject("Source");
    source->setPosition({0, 10, 0});
    source->add<eng::SphereCollider>();
    source->add<BeforeTheBody>();
    source->add<RigidBody>();
    auto* loose = world_->createObject("Loose");
    loose->setPosition({30, 0, 0});
    loose->add<eng::BoxCollider>();
    steps(1);
    // Each body is one object with its sphere in it; the box stands alone.
    ASSERT_EQ(physics().collisionObjectCount(), 2u);

    BeforeTheBody::hook = [&](eng::SceneObject& copy) { c.beforeTheBody(copy, *loose); };
    auto* copy = world_->clone(*source, Vec3(5, 10, 0), Quat(1, 0, 0, 0));
    BeforeTheBody::hook = nullptr;
    steps(1);
    // What is below the copy's body is part of it: nothing of the copy stands alone.
    EXPECT_EQ(physics().collisionObjectCount(), c.objectsAfter);
    EXPECT_EQ(copy->get<eng::SphereCollider>()->attachedBody(), copy->get<RigidBody>());
    const bool moved = loose->parent() == copy;
    if (moved) {
      EXPECT_EQ(loose->get<eng::BoxCollider>()->attachedBody(), copy->get<RigidBody>());
    }

    world_->destroy(source);
    world_->destroy(copy);
    if (!moved) world_->destroy(loose);
    steps(1);
    ASSERT_EQ(physics().collisionObjectCount(), 0u);
  }
}

TEST_F(RigidBodyTest, AColliderMovedToAnotherParentBelongsToTheNearestBodyAboveItThere) {
  struct Case {
    const char* what;
    bool trigger;
    const char* from;  // "root", "A" or "B"
    const char* to;
    const char* owner;    // the body it belongs to afterwards, or "none"
    size_t objectsAfter;  // bodies A and B, and the collider unless it is part of a body
  };
  const Case cases[] = {
      {"a static box moved under a body", false, "root", "A", "A", 2},
      {"a body's box moved out to the root", false, "A", "root", "none", 3},
      {"a body's box moved to another body", false, "A", "B", "B", 2},
      {"a box moved under a child of a body", false, "root", "A's child", "A", 2},
      {"a trigger moved under a body", true, "root", "A", "A", 3},
      {"a body's trigger moved out to the root", true, "A", "root", "none", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* a = ball("A", {0, 10, 0});
    a->get<RigidBody>()->setUseGravity(false);
    auto* child = world_->createObject("A's child", a);
    auto* b = ball("B", {5, 10, 0});
    b->get<RigidBody>()->setUseGravity(false);
    auto place = [&](const std::string& where) -> eng::SceneObject* {
      return where == "A" ? a : where == "B" ? b : where == "A's child" ? child : nullptr;
    };
    auto* moved = world_->createObject("Moved", place(c.from));
    moved->setPosition({2, 10, 0});
    auto* box = moved->add<eng::BoxCollider>();
    box->setTrigger(c.trigger);
    steps(1);

    moved->setParent(place(c.to), true);
    steps(1);
    eng::SceneObject* owner = place(c.owner);
    EXPECT_EQ(box->attachedBody(), owner ? owner->get<RigidBody>() : nullptr);
    EXPECT_EQ(physics().collisionObjectCount(), c.objectsAfter);
    EXPECT_EQ(moved->position(), Vec3(2, 10, 0)) << "it stays where it stood";

    world_->destroy(a);
    world_->destroy(b);
    if (moved->parent() == nullptr) world_->destroy(moved);
    steps(1);
    ASSERT_EQ(physics().collisionObjectCount(), 0u);
  }
}

TEST_F(RigidBodyTest, ScenesAuthorBodiesAndColliders) {
  auto* s = world_->loadSceneFromText(R"({"objects": [
      {"name": "Drifter", "position": [0, 4, 0], "components": [
        {"type": "RigidBody", "mass": 2.5, "useGravity": false, "drag": 0.5, "angularDrag": 0.1},
        {"type": "SphereCollider", "radius": 0.25, "center": [0, 1, 0]}]},
      {"name": "Held", "position": [2, 4, 0], "components": [
        {"type": "RigidBody", "isKinematic": true},
        {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2, "isTrigger": true}]}]})",
                                      "Authored");
  ASSERT_NE(s, nullptr);
  auto* drifter = world_->find<RigidBody>();
  ASSERT_NE(drifter, nullptr);
  EXPECT_FLOAT_EQ(drifter->mass(), 2.5f);
  EXPECT_FALSE(drifter->useGravity());
  EXPECT_FLOAT_EQ(drifter->drag(), 0.5f);
  EXPECT_FLOAT_EQ(drifter->angularDrag(), 0.1f);
  auto* sphere = drifter->object().get<eng::SphereCollider>();
  EXPECT_FLOAT_EQ(sphere->radius(), 0.25f);
  EXPECT_EQ(sphere->center(), Vec3(0, 1, 0));
  auto bodies = world_->findAll<RigidBody>();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_TRUE(bodies[1]->isKinematic());
  steps(20);
  EXPECT_EQ(drifter->object().position(), Vec3(0, 4, 0));
  EXPECT_EQ(bodies[1]->object().position(), Vec3(2, 4, 0));
  EXPECT_EQ(physics().bodyCount(), 2u);
  // Body, sphere and the trigger capsule riding on the kinematic body.
  EXPECT_EQ(physics().collisionObjectCount(), 3u);
}

}  // namespace
}  // namespace physics_test
