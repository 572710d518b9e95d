/*
 * Takes BlendShape through its life in a test world: created asleep with a kinematic body and the
 * sleep material, woken by WakeUp, morphed between form A and form B by SetBlending, cloned, and
 * removed by OnFinish. The fixture's shape() builds a shape and lets a callback set its fields;
 * steps() then advances the physics and frames() whole frames. BlendSpy components record the
 * blend values passed on to followers. Later tests cover incomplete shapes, shapes on switched-off
 * objects and the shape templates of the game content.
 */
#include "game/gameplay/BlendShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleEffect.h"

namespace gameplay_test {
namespace {

using eng::Quat;
using eng::Vec3;

class BlendShapeTest : public GameplayTest {
 protected:
  // Reads a field through the type's field table, which reaches the interpolated forces by name.
  // The name must be in the table, and std::get throws if the field is not a float.
  static float hiddenFloat(const BlendShape& s, const char* name) {
    return std::get<float>(BlendShape::staticType().field(name)->get(&s));
  }
  // The angle in degrees of the rotation that leads from a to b. The product is normalised because
  // glm::angle expects a unit quaternion.
  static float angle(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
  size_t effectsAlive() const { return world_->findAll<eng::ParticleEffect>().size(); }
};

// Gives both forms different values for each quantity, so mixing up the ends or two fields shows
// in the results.
BlendShape* configured(BlendShape& s) {
  s.massA = 1;
  s.massB = 5;
  s.upForceA = 2;
  s.upForceB = 10;
  s.targetRotationForceA = 4;
  s.targetRotationForceB = 8;
  return &s;
}

TEST_F(BlendShapeTest, BlendValueSetsWeightColoursMassLiftTurnAndFollowers) {
  struct Case {
    float blend;
    float weight, mass, lift, turn, red, reflectivity;
  };
  // At 0.5 the mass is 1 + 0.5·4 = 3, the lift 2 + 0.5·8 = 6 and the turn 4 + 0.5·4 = 6. The mesh
  // weight runs from 0 to 100, so it is 50.
  const Case cases[] = {
      {0.5f, 50, 3, 6, 6, 0.5f, 0.5f},
      {0.0f, 0, 1, 2, 4, 1.0f, 0.0f},
      {1.0f, 100, 5, 10, 8, 0.0f, 1.0f},
      // Past the ends every interpolation stops at its bound.
      {1.5f, 100, 5, 10, 8, 0.0f, 1.0f},
      {-0.5f, 0, 1, 2, 4, 1.0f, 0.0f},
  };
  BlendShape* s = shape("Shape", Vec3(0), [](BlendShape& b) { configured(b); });
  auto* spy = s->object().add<BlendSpy>();
  s->WakeUp();
  // Neighbouring cases have different blend values because setting the current value again does
  // nothing and the spy would stay empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    // Cleared for each case, so the size check below proves one notification per change.
    spy->values.clear();
    s->SetBlending(c.blend);
    EXPECT_FLOAT_EQ(skin(*s).blendShapeWeight(0), c.weight);
    EXPECT_FLOAT_EQ(body(*s).mass(), c.mass);
    EXPECT_FLOAT_EQ(hiddenFloat(*s, "upForce"), c.lift);
    EXPECT_FLOAT_EQ(hiddenFloat(*s, "targetRotationForce"), c.turn);
    const eng::Material& drawn = *skin(*s).material;
    // Material A is red and material B blue, so red falls from 1 to 0 as the blend rises and blue
    // makes up the rest.
    EXPECT_FLOAT_EQ(drawn.color("_Color").r, c.red);
    EXPECT_FLOAT_EQ(drawn.color("_Color").b, 1 - c.red);
    EXPECT_FLOAT_EQ(drawn.floatValue("_Reflectivity"), c.reflectivity);
    ASSERT_EQ(spy->values.size(), 1u);
    // Followers hear the value as it was passed in, so 1.5 and -0.5 arrive unclamped although the
    // shape's own look stops at its bounds.
    EXPECT_FLOAT_EQ(spy->values[0], c.blend);
  }
  // The colours went into the shape's own copy; the shared materials are untouched.
  EXPECT_NE(skin(*s).material, materialA);
  EXPECT_EQ(materialA->color("_Color"), eng::Color(1, 0, 0, 1));
  EXPECT_EQ(materialB->color("_Color"), eng::Color(0, 0, 1, 1));
}

TEST_F(BlendShapeTest, StartFormIsAppliedBeforeTheFirstFrameAndFollowersBelowHearIt) {
  BlendShape* s = shape("Idle", Vec3(0), [](BlendShape& b) {
    configured(b);
    b.blending = 0.25f;
  });
  auto* child = world_->createObject("Rope", &s->object());
  auto* spy = child->add<BlendSpy>();
  auto* hidden = world_->createObject("Hidden", &s->object());
  // Switched off before its spy is added: followers on inactive objects are not told of the start
  // form.
  hidden->setActive(false);
  auto* hiddenSpy = hidden->add<BlendSpy>();
  frames(1);
  // A quarter of the way to form B: weight 0.25·100 = 25 and mass 1 + 0.25·4 = 2.
  EXPECT_FLOAT_EQ(skin(*s).blendShapeWeight(0), 25);
  EXPECT_FLOAT_EQ(body(*s).mass(), 2);
  EXPECT_EQ(spy->values, std::vector<float>{0.25f});
  EXPECT_TRUE(hiddenSpy->values.empty());
  // Still asleep: the start form changes the look below the sleep material, not the drawn one.
  EXPECT_EQ(skin(*s).material, materialSleep);
}

TEST_F(BlendShapeTest, SettingTheCurrentValueAgainDoesNothing) {
  BlendShape* s = shape("Shape", Vec3(0), [](BlendShape& b) { b.blending = 0.4f; });
  frames(1);
  // Added after the first frame, so the notification of the start form is not recorded and the
  // list must stay empty.
  auto* spy = s->object().add<BlendSpy>();
  skin(*s).setBlendShapeWeight(0, 7);  // a change that a real apply would overwrite
  s->SetBlending(0.4f);
  EXPECT_FLOAT_EQ(skin(*s).blendShapeWeight(0), 7);
  EXPECT_TRUE(spy->values.empty());
  // The smallest real change is applied.
  s->SetBlending(std::nextafter(0.4f, 1.0f));
  // The weight of 7 is overwritten, so neighbouring floats count as different: the comparison with
  // the current value has no tolerance.
  EXPECT_NEAR(skin(*s).blendShapeWeight(0), 40, 1e-4);
  EXPECT_EQ(spy->values.size(), 1u);
}

TEST_F(BlendShapeTest, LiftIsTheSameForEveryMass) {
  std::vector<BlendShape*> shapes;
  // Both forms get the same mass and lift, so the blend value plays no part. The shapes stand 3
  // apart to keep them from touching.
  for (float mass : {0.05f, 1.0f, 80.0f})
    shapes.push_back(shape("Shape", Vec3(shapes.size() * 3.0f, 0, 0), [mass](BlendShape& b) {
      b.massA = b.massB = mass;
      b.upForceA = b.upForceB = 15;
    }));
  for (BlendShape* s : shapes) s->WakeUp();
  steps(10);
  // The lift is an acceleration: the net 15 - 9.81 = 5.19 acts for ten steps whatever the mass.
  // Applied as a plain force, 15 would accelerate the 0.05 shape by 300.
  const float expected = (15 - 9.81f) * 10 * eng::Time::physicsStep();
  for (BlendShape* s : shapes) EXPECT_NEAR(body(*s).velocity().y, expected, 1e-4f) << body(*s).mass();
}

TEST_F(BlendShapeTest, AsleepShapeGetsNoForcesAndWakingStartsThemInTheNextStep) {
  const Vec3 target(0, 90, 0);
  BlendShape* s = shape("Sleeper", Vec3(0, 5, 0), [&](BlendShape& b) {
    b.upForceA = b.upForceB = 30;
    b.targetRotation = target;
    b.targetRotationForceA = b.targetRotationForceB = 5;
  });
  // Lift and turn are both set strongly enough to show at once, so an unchanged pose means that
  // neither was applied.
  steps(20);
  EXPECT_TRUE(body(*s).isKinematic());
  EXPECT_EQ(skin(*s).material, materialSleep);
  EXPECT_EQ(s->object().position(), Vec3(0, 5, 0));
  EXPECT_EQ(s->object().rotation(), Quat(1, 0, 0, 0));

  s->WakeUp();
  EXPECT_FALSE(body(*s).isKinematic());
  // Awake it shows its own colours, those of the current blend value.
  EXPECT_EQ(skin(*s).material->color("_Color"), materialA->color("_Color"));
  steps(1);
  const float dt = eng::Time::physicsStep();
  EXPECT_NEAR(body(*s).velocity().y, (30 - 9.81f) * dt, 1e-4f);
  // One step closes the share 5·dt of the 90 degrees still to turn. The start rotation is the
  // identity, so the angle from it is the whole turn made.
  EXPECT_NEAR(angle(s->object().rotation(), Quat(1, 0, 0, 0)), 90 * 5 * dt, 0.05f);
}

TEST_F(BlendShapeTest, TurnClosesItsShareOfTheRemainingRotationAndSnapsAtOneOrMore) {
  const float dt = eng::Time::physicsStep();
  const Vec3 target(30, 60, 10);
  struct Case {
    float rate;
    float share;  // of the remaining rotation closed in one step
  };
  // The middle rate makes the share exactly 1. With 200 the product of rate and step is larger
  // still and must land on the target, not swing past it.
  for (Case c : {Case{10, 10 * dt}, Case{1 / dt, 1}, Case{200, 1}}) {
    SCOPED_TRACE(c.rate);
    BlendShape* s = shape("Turner", Vec3(0), [&](BlendShape& b) {
      b.targetRotation = target;
      b.targetRotationForceA = b.targetRotationForceB = c.rate;
    });
    body(*s).setUseGravity(false);
    s->WakeUp();
    steps(1);
    const Quat goal = eng::eulerDegrees(target);
    const Quat expected = glm::slerp(Quat(1, 0, 0, 0), goal, c.share);
    EXPECT_LT(angle(s->object().rotation(), expected), 0.01f);
    // Each round creates its shape at the origin, so the previous one has to be gone at once or
    // the two bodies would collide.
    world_->destroyNow(&s->object());
  }
}

TEST_F(BlendShapeTest, FinishRaisesItsEventFirstThenPlaysTheEffectAndGoesAtTheDeferredDestroy) {
  auto* fx = world_->createObject("Fx");
  auto* effect = fx->add<eng::ParticleEffect>();
  // Nothing starts the source effect by itself, so a playing copy was started by OnFinish.
  effect->playOnCreate = false;
  BlendShape* s = shape("Finisher", Vec3(2, 3, 4), [&](BlendShape& b) { b.fxFinish = fx; });
  frames(1);
  std::vector<std::string> seen;
  s->onFinishEvent.subscribe(eng::ListenerKey::token(this), [&](BlendShape* who) {
    seen.push_back(who == s ? "finish" : "finish(other)");
    seen.push_back("effects " + std::to_string(effectsAlive()));
    seen.push_back(who->object().isBeingDestroyed() ? "doomed" : "alive");
  });
  s->onDestroyedEvent.subscribe(eng::ListenerKey::token(this),
                                [&](BlendShape* who) { seen.push_back(who == s ? "destroyed" : "destroyed(other)"); });
  s->OnFinish();
  // During the event the source is the one effect in the world, so the copy is made after the
  // listeners have run. The destroyed event is missing here because the object leaves later, in
  // the next frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"finish", "effects 1", "alive"}));
  // The effect is a copy standing where the shape was, playing.
  auto effects = world_->findAll<eng::ParticleEffect>();
  ASSERT_EQ(effects.size(), 2u);
  // The order of findAll is not relied on: the copy is whichever one is not the source.
  eng::ParticleEffect* copy = effects[0] == effect ? effects[1] : effects[0];
  EXPECT_EQ(copy->object().position(), Vec3(2, 3, 4));
  EXPECT_TRUE(copy->isPlaying());
  // A second platform reaching it before it goes does not count it again.
  s->OnFinish();
  // Still three entries: the second call raised no event.
  EXPECT_EQ(seen.size(), 3u);
  // Taken while the object exists. After the frame the plain pointer s must not be used, but the
  // reference can still tell that its object is destroyed.
  eng::Ref<eng::SceneObject> gone(&s->object());
  frames(1);
  EXPECT_EQ(seen.back(), "destroyed");
  EXPECT_TRUE(gone.isDestroyed());
}

TEST_F(BlendShapeTest, ShapeWithoutEffectFinishesWithoutOne) {
  BlendShape* s = shape("Plain", Vec3(0));
  int finished = 0;
  s->onFinishEvent.subscribe(eng::ListenerKey::token(this), [&](BlendShape*) { ++finished; });
  eng::Ref<eng::SceneObject> gone(&s->object());
  s->OnFinish();
  frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(effectsAlive(), 0u);
  EXPECT_TRUE(gone.isDestroyed());
}

TEST_F(BlendShapeTest, CloneOfAnAwakeShapeIsAsleepWithTheSameBlendValue) {
  BlendShape* s = shape("Source", Vec3(0, 10, 0), [](BlendShape& b) { configured(b); });
  s->WakeUp();
  s->SetBlending(0.75f);
  steps(5);
  BlendShape* copy = world_->clone(s->object(), Vec3(3, 10, 0), Quat(1, 0, 0, 0))->get<BlendShape>();
  // The blend value is copied, but being awake is not: the clone begins kinematic and in the sleep
  // material like a new shape.
  EXPECT_FLOAT_EQ(copy->blending, 0.75f);
  EXPECT_TRUE(body(*copy).isKinematic());
  EXPECT_EQ(skin(*copy).material, materialSleep);
  steps(5);
  EXPECT_EQ(copy->object().position(), Vec3(3, 10, 0));
  // The start form is applied to the sleeping clone too: 0.75·100 = 75.
  EXPECT_FLOAT_EQ(skin(*copy).blendShapeWeight(0), 75);

  copy->WakeUp();
  // Its colours live in a copy of its own: repainting one shape leaves the other alone.
  ASSERT_NE(skin(*copy).material, skin(*s).material);
  EXPECT_EQ(skin(*copy).material->color("_Color"), skin(*s).material->color("_Color"));
  copy->SetBlending(0);
  // The clone now shows pure form A, while the source keeps its mixture at 0.75.
  EXPECT_NE(skin(*copy).material->color("_Color"), skin(*s).material->color("_Color"));
  steps(1);
  // At blend 0 the lift is 2, well below gravity, so the woken clone falls.
  EXPECT_LT(copy->object().position().y, 10);
}

TEST_F(BlendShapeTest, ShapeMissingItsMeshOrBodyNamesTheObjectAndStaysInert) {
  struct Case {
    const char* name;
    bool withSkin, withBody;
    const char* message;
  };
  const Case cases[] = {
      {"NoMesh", false, true,
       "BlendShape on 'NoMesh': no skinned mesh renderer on the object or its active children; the shape stays inert"},
      {"NoBody", true, false, "BlendShape on 'NoBody': no rigid body on the object; the shape stays inert"},
      {"Bare", false, false,
       "BlendShape on 'Bare': no skinned mesh renderer on the object or its active children and no rigid body on the object; the "
       "shape stays inert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    eng::SceneObject* o = world_->createObject(c.name);
    // Switched off while it is put together, so the shape looks for its mesh and body once, when
    // the object is activated with its final set of components.
    o->setActive(false);
    eng::RigidBody* rb = c.withBody ? o->add<eng::RigidBody>() : nullptr;
    o->add<eng::SphereCollider>();
    if (c.withSkin) o->add<eng::SkinnedMeshRenderer>()->mesh = eng::Mesh::makeMorph("ballToDisc");
    auto* s = o->add<BlendShape>();
    // Far more than gravity: if any lift were applied, the body would rise instead of fall.
    s->upForceA = s->upForceB = 50;
    s->materialA = materialA;
    s->materialB = materialB;
    s->materialSleep = materialSleep;
    o->setActive(true);
    // One error lists all that is missing. The capture is created anew for each case, so earlier
    // messages do not count.
    EXPECT_EQ(log.texts(eng::LogLevel::Error), std::vector<std::string>{c.message});
    s->WakeUp();
    s->SetBlending(1);
    // The value is stored even though nothing can show it; the mesh weight below stays 0.
    EXPECT_FLOAT_EQ(s->blending, 1);
    steps(3);
    if (rb) {
      EXPECT_LT(rb->velocity().y, 0);  // gravity only, no lift
    }
    if (auto* skinned = o->get<eng::SkinnedMeshRenderer>()) {
      EXPECT_FLOAT_EQ(skinned->blendShapeWeight(0), 0);
    }
    // Finishing still works, so the group never keeps a shape that cannot leave.
    int finished = 0;
    s->onFinishEvent.subscribe(eng::ListenerKey::token(this), [&](BlendShape*) { ++finished; });
    eng::Ref<eng::SceneObject> gone(o);
    s->OnFinish();
    frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(gone.isDestroyed());
  }
}

TEST_F(BlendShapeTest, ShapeOnAnInactiveObjectWaitsUntilItIsCreated) {
  // Authored switched off, never created; its clones are switched off too, and a gate may hand
  // one to the group.
  eng::SceneObject* o = world_->createObject("Off");
  o->setActive(false);
  o->add<eng::RigidBody>();
  o->add<eng::SphereCollider>();
  o->add<eng::SkinnedMeshRenderer>()->mesh = eng::Mesh::makeMorph("ballToDisc");
  auto* source = o->add<BlendShape>();
  source->massB = 4;
  source->materialA = materialA;
  source->materialB = materialB;
  source->materialSleep = materialSleep;
  // Neither object has ever been active, so nothing has been set up for the mesh or body. The
  // calls must cope with that and still keep the value.
  for (BlendShape* s : {source, world_->clone(*o)->get<BlendShape>()}) {
    s->WakeUp();
    s->SetBlending(1);
    EXPECT_FLOAT_EQ(s->blending, 1);
  }
  // Cloned after the loop has set the source to 1, so switching it on has to apply form B: mass 4
  // and weight 100.
  BlendShape* copy = world_->clone(*o)->get<BlendShape>();
  copy->object().setActive(true);
  frames(1);
  EXPECT_TRUE(body(*copy).isKinematic());  // created asleep, like any new shape
  EXPECT_FLOAT_EQ(body(*copy).mass(), 4);
  EXPECT_FLOAT_EQ(skin(*copy).blendShapeWeight(0), 100);

  // A switched-off copy of a created shape leaves the source's own colours alone.
  BlendShape* live = shape("Live", Vec3(5, 0, 0));
  live->WakeUp();
  live->object().setActive(false);
  // Cloned while switched off, so this copy is never created, although its source already has a
  // material of its own.
  BlendShape* idle = world_->clone(live->object())->get<BlendShape>();
  idle->WakeUp();
  idle->SetBlending(1);
  // The live shape is at its default blend and shows the colour of material A. Painting form B
  // into a shared material would change it.
  EXPECT_EQ(skin(*live).material->color("_Color"), materialA->color("_Color"));
}

TEST_F(BlendShapeTest, ShapeTemplatesMorphBetweenALightAndAHeavyForm) {
  for (const char* name : {"ShapeBall", "ShapeCube", "ShapeCapsule"}) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    eng::SceneObject* root = world_->assets().templateRoot(name);
    ASSERT_NE(root, nullptr);
    BlendShape* s = world_->clone(*root, Vec3(0, 20, 0), Quat(1, 0, 0, 0))->get<BlendShape>();
    ASSERT_NE(s, nullptr);
    frames(1);
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << log.texts(eng::LogLevel::Warning).front();
    eng::SkinnedMeshRenderer* skinned = s->object().getInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    // The blend drives the mesh weight at index 0, so a template's mesh needs exactly one morph
    // target.
    ASSERT_EQ(skinned->mesh->blendShapes.size(), 1u);
    EXPECT_TRUE(body(*s).isKinematic());
    EXPECT_EQ(skinned->material, s->materialSleep);
    // Cheap round colliders carry the body; the box only marks the wall destroyer's reach and is
    // no part of the physics.
    EXPECT_TRUE(s->object().get<eng::SphereCollider>() || s->object().get<eng::CapsuleCollider>());
    EXPECT_FALSE(s->object().get<eng::BoxCollider>()->enabled());
    // Flushed first so that the count reflects the finished setup of the new body.
    eng::Physics::of(*world_).flush();
    EXPECT_EQ(eng::Physics::of(*world_).collisionObjectCount(), 1u);

    // Form A is light and floaty, form B heavy, falling fast and held upright hard.
    EXPECT_LT(s->massA, s->massB);
    EXPECT_GT(s->upForceA, s->upForceB);
    // The lift works as an acceleration, so staying under 9.81 means that even the light form
    // sinks.
    EXPECT_LT(s->upForceA, 9.81f);
    EXPECT_LT(s->targetRotationForceA, s->targetRotationForceB);
    s->WakeUp();
    s->SetBlending(1);
    EXPECT_FLOAT_EQ(skinned->blendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(body(*s).mass(), s->massB);
    const eng::Color drawn = skinned->material->color("_Color"), heavy = s->materialB->color("_Color");
    // Compared with a tolerance because the drawn colour is the result of an interpolation, not a
    // copy of the material's.
    EXPECT_NEAR(drawn.r, heavy.r, 1e-6f);
    EXPECT_NEAR(drawn.g, heavy.g, 1e-6f);
    EXPECT_NEAR(drawn.b, heavy.b, 1e-6f);
    EXPECT_NE(s->materialA->color("_Color"), s->materialB->color("_Color"));
    // Removed at once, or the next template would find two collision objects in the world.
    world_->destroyNow(&s->object());
  }
}

}  // namespace
}  // namespace gameplay_test
