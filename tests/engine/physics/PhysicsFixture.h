#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

/// Records every contact and trigger call its object hears, with the step it came in.
struct PhysicsSpy : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<PhysicsSpy>("PhysicsTestSpy").base<eng::Component>().done();
    return t;
  }

  struct Call {
    std::string kind;  // "begin", "stay" or "trigger"
    int64_t frame = 0;
    eng::Ref<eng::Collider> otherCollider;
    eng::Ref<eng::SceneObject> otherObject;
    eng::Ref<eng::RigidBody> otherBody;
    eng::Ref<eng::Collider> ownCollider;
    eng::Vec3 point{0.0f};
    eng::Vec3 normal{0.0f};
  };
  std::vector<Call> calls;
  /// Runs inside onContactBegin, after the call is recorded.
  std::function<void(const eng::Contact&)> onBegin;

  void record(const char* kind, const eng::Contact& c) {
    calls.push_back({kind, eng::Time::frameCount(), c.otherCollider, c.otherObject, c.otherBody, c.ownCollider, c.point, c.normal});
  }
  void onContactBegin(const eng::Contact& c) override {
    record("begin", c);
    if (onBegin) onBegin(c);
  }
  void onContactStay(const eng::Contact& c) override { record("stay", c); }
  void onTriggerBegin(eng::Collider& other) override {
    calls.push_back({"trigger", eng::Time::frameCount(), &other, &other.object(), other.attachedBody(), nullptr, {}, {}});
  }
  std::vector<Call> of(const std::string& kind) const {
    std::vector<Call> out;
    for (auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

/// A world with physics, stepped one physics step per frame.
class PhysicsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerPhysicsTypes();
  }
  eng::PhysicsWorld& physics() { return eng::Physics::of(*world_); }
  /// n frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world_->runFrame(eng::Time::physicsStep());
  }
  /// A static box whose top face is at y = 0.
  eng::SceneObject* floor(const eng::Vec3& size = {40, 1, 40}) {
    auto* o = world_->createObject("Floor");
    o->setPosition({0, -size.y * 0.5f, 0});
    o->add<eng::BoxCollider>()->setSize(size);
    return o;
  }
  /// A dynamic sphere of radius 0.5.
  eng::SceneObject* ball(const std::string& name, const eng::Vec3& at, float mass = 1) {
    auto* o = world_->createObject(name);
    o->setPosition(at);
    o->add<eng::RigidBody>()->setMass(mass);
    o->add<eng::SphereCollider>();
    return o;
  }
};

}  // namespace physics_test
