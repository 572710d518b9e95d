#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/IShapeBlendChanged.h"
#include "game/scenery/SceneryTypes.h"
#include "support/EngineFixture.h"

namespace gameplay_test {

/// Records every blend value its shape hands down.
struct BlendSpy : eng::Component, IShapeBlendChanged {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<BlendSpy>("GameplayTestBlendSpy").base<eng::Component>().done();
    return t;
  }
  std::vector<float> values;
  void OnShapeBlendChanged(float value01) override { values.push_back(value01); }
};

/// A headless world with physics and the gameplay types, stepped one physics step per frame.
class GameplayTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerPhysicsTypes();
    eng::registerRenderTypes();
    eng::registerUiTypes();
    registerGameplayTypes();
    // The program's asset loaders: the templates name their sounds and pictures.
    prepareWorld(*world_);
    // The shipped gate and wall templates carry effect components.
    registerSceneryTypes();
    materialA = material("A", eng::Color(1, 0, 0, 1), 0);
    materialB = material("B", eng::Color(0, 0, 1, 1), 1);
    materialSleep = material("Sleep", eng::Color(0.5f, 0.5f, 0.5f, 1), 0);
  }

  static std::shared_ptr<eng::Material> material(const std::string& name, eng::Color color, float reflectivity) {
    auto m = std::make_shared<eng::Material>();
    m->setAssetName(name);
    m->setColor("_Color", color);
    m->setFloat("_Reflectivity", reflectivity);
    return m;
  }

  /// n frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world_->runFrame(eng::Time::physicsStep());
  }

  /// A ball shape (sphere collider of radius 0.5, ball-to-disc mesh) built while inactive, so its
  /// created hook sees the values `setup` gives it, then switched on.
  BlendShape* shape(const std::string& name, const eng::Vec3& at, const std::function<void(BlendShape&)>& setup = {},
                    eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = world_->createObject(name, parent);
    o->setActive(false);
    o->setPosition(at);
    o->add<eng::RigidBody>();
    o->add<eng::SphereCollider>();
    auto* skin = o->add<eng::SkinnedMeshRenderer>();
    skin->mesh = eng::Mesh::makeMorph("ballToDisc");
    skin->material = materialA;
    auto* s = o->add<BlendShape>();
    s->materialA = materialA;
    s->materialB = materialB;
    s->materialSleep = materialSleep;
    s->massA = 1;
    s->massB = 1;
    if (setup) setup(*s);
    o->setActive(true);
    return s;
  }

  /// Feeds this frame's pointer: the went-down flag is set in the frame the button goes down.
  void pointer(bool held, float x) {
    world_->input().beginFrame();
    world_->input().setPointer(held, eng::Vec2(x, 500));
  }

  eng::RigidBody& body(BlendShape& s) { return *s.object().get<eng::RigidBody>(); }
  eng::SkinnedMeshRenderer& skin(BlendShape& s) { return *s.object().get<eng::SkinnedMeshRenderer>(); }

  /// A static box.
  eng::SceneObject* box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size, bool trigger = false) {
    eng::SceneObject* o = world_->createObject(name);
    o->setPosition(at);
    auto* c = o->add<eng::BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return o;
  }

  std::shared_ptr<eng::Material> materialA, materialB, materialSleep;
};

}  // namespace gameplay_test
