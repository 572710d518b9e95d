#include "game/gameplay/FinishPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FinishLineFixture.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Text.h"

namespace gameplay_test {
namespace {

class FinishPlatformTest : public FinishLineTest {
 protected:
  /// A woken shape dropped from just above the platform at y = 0, counting its finishes.
  BlendShape* dropShape(const std::string& name, float x, int* finishes) {
    // The platform's top is at y = 0.2 and the ball's radius is 0.5, so it falls from 1.2 to rest
    // near 0.7.
    BlendShape* s = shape(name, {x, 1.2f, 0});
    s->WakeUp();
    // The counter's address is also the listener key, so two shapes need two counters, and each
    // counter must outlive its subscription.
    s->onFinishEvent.subscribe(eng::ListenerKey::token(finishes), [finishes](BlendShape*) { ++*finishes; });
    return s;
  }
  /// Physics steps until the platform is triggered (at most two seconds); a platform with no
  /// delay may break, and go, in the very step that triggers it.
  bool stepUntilTriggered(FinishPlatform& p) {
    // The platform can be destroyed inside steps(1), after which the reference p must not be used;
    // the Ref turns empty instead.
    eng::Ref<FinishPlatform> ref(&p);
    for (int i = 0; i < 100; ++i) {
      // An empty Ref counts as triggered: in these tests the platform goes by breaking.
      if (!ref) return true;
      if (ref->triggered) return true;
      steps(1);
    }
    return ref && ref->triggered;
  }
  /// The effect template stand-in: an object whose copies can be counted.
  eng::SceneObject* breakFx() {
    eng::SceneObject* fx = world_->createObject("BreakFx");
    // An inactive template still shows up in count(), which is why one break gives 2 and not 1.
    fx->setActive(false);
    return fx;
  }
  int mediumPulses() const {
    int n = 0;
    for (int p : world_->haptics().played()) n += p == static_cast<int>(HapticType::MediumImpact);
    return n;
  }
};

TEST_F(FinishPlatformTest, ALandingFinishesTheShapeAfterTheDelayPaysAndBreaks) {
  FinishPlatform* p = platform("Platform", 0);
  p->SetCoinsCount(8);
  p->destroyDelay(0.1f);
  p->fxPrefabDestroy = breakFx();
  int finishes = 0;
  // Finishing destroys the shape, so the test keeps a Ref and later expects it to be empty.
  eng::Ref<BlendShape> s = dropShape("Shape", 0, &finishes);
  ASSERT_TRUE(stepUntilTriggered(*p));
  steps(4);  // 0.08 s: still waiting
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(world_->find<FinishPlatform>());
  // Two more steps of 0.02 s make 0.12 s, past the delay of 0.1 s.
  steps(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(s);
  EXPECT_FALSE(world_->find<FinishPlatform>()) << "the platform broke";
  EXPECT_EQ(model->Money, 8);
  EXPECT_EQ(model->LevelMoney, 8);
  EXPECT_EQ(mediumPulses(), 1);
  EXPECT_EQ(count("BreakFx"), 2) << "the template and one copy where the platform stood";
}

TEST_F(FinishPlatformTest, TheDelayRunsInRealTimeSoATimeScaleOfZeroStillBreaks) {
  FinishPlatform* p = platform("Platform", 0);
  p->destroyDelay(0.5f);
  int finishes = 0;
  dropShape("Shape", 0, &finishes);
  ASSERT_TRUE(stepUntilTriggered(*p));
  // Stopped only after the landing, because the fall itself needs game time to run.
  eng::Time::setTimeScale(0);
  double gameTime = eng::Time::gameTime();
  frames(29);  // 0.483 s of real time
  EXPECT_EQ(finishes, 0);
  // 31 frames of 1/60 s are about 0.517 s, just past the delay of 0.5 s.
  frames(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(world_->find<FinishPlatform>());
  EXPECT_EQ(eng::Time::gameTime(), gameTime) << "game time stood still throughout";
}

TEST_F(FinishPlatformTest, OnlyTheFirstOfTwoShapesLandingTogetherIsFinishedAndPaid) {
  FinishPlatform* p = platform("Platform", 0);
  p->SetCoinsCount(4);
  p->destroyDelay(0.5f);
  p->fxPrefabDestroy = breakFx();
  int finishesA = 0, finishesB = 0;
  eng::Ref<BlendShape> a = dropShape("A", -1, &finishesA);
  eng::Ref<BlendShape> b = dropShape("B", 1, &finishesB);
  ASSERT_TRUE(stepUntilTriggered(*p));
  // 0.2 s into a delay of 0.5 s, long enough for both shapes to settle while the platform still
  // stands.
  steps(10);
  ASSERT_TRUE(a && b);
  EXPECT_LT(a->object().position().y, 1.0f) << "both rest on the platform during the delay";
  EXPECT_LT(b->object().position().y, 1.0f);
  steps(40);
  EXPECT_EQ(finishesA + finishesB, 1);
  EXPECT_EQ(model->Money, 4);
  EXPECT_EQ(model->LevelMoney, 4);
  EXPECT_EQ(mediumPulses(), 1);
  EXPECT_EQ(count("BreakFx"), 2) << "one break";
  // Which shape touches first is left open, so the survivor is picked here and the finishes are
  // compared as a sum.
  BlendShape* left = a ? a.get() : b.get();
  ASSERT_NE(left, nullptr) << "the second shape was not finished";
  EXPECT_FALSE(a && b);
  steps(30);
  EXPECT_LT(left->object().position().y, -1.0f) << "it falls once the platform is gone";
}

TEST_F(FinishPlatformTest, AnythingButAShapeTouchingItIsIgnored) {
  FinishPlatform* p = platform("Platform", 0);
  eng::SceneObject* crate = world_->createObject("Crate");
  crate->setPosition({0, 1.2f, 0});
  crate->add<eng::RigidBody>();
  crate->add<eng::SphereCollider>();
  // Two seconds of physics, the same limit stepUntilTriggered gives a shape. The crate's centre
  // should come to rest near 0.7.
  steps(100);
  EXPECT_LT(crate->position().y, 0.8f) << "the crate rests on the platform";
  EXPECT_FALSE(p->triggered);
  EXPECT_TRUE(world_->find<FinishPlatform>());
  EXPECT_EQ(model->Money, 0);
}

TEST_F(FinishPlatformTest, APlatformNoFinishSetUpPaysOneCoinAtOnce) {
  FinishPlatform* p = platform("Platform", 0);
  EXPECT_EQ(p->coins, 1);
  EXPECT_FLOAT_EQ(p->destroyDelay(), 0);
  int finishes = 0;
  dropShape("Shape", 0, &finishes);
  // From here p may dangle, as the platform can already be gone; the checks below use the counter
  // and the model.
  ASSERT_TRUE(stepUntilTriggered(*p));
  // A delay of 0 breaks at the tween tick of the landing's own frame.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(model->Money, 1);
  EXPECT_EQ(model->LevelMoney, 1);
}

TEST_F(FinishPlatformTest, WithoutAddCoinsThePlatformOnlyBreaksUnderTheShape) {
  FinishPlatform* p = platform("Platform", 0);
  p->addCoins = false;
  int finishes = 0;
  eng::Ref<BlendShape> s = dropShape("Shape", 0, &finishes);
  ASSERT_TRUE(stepUntilTriggered(*p));
  // The helper may return as soon as triggered is set, before the break has happened; one more
  // step covers that case.
  steps(1);
  EXPECT_FALSE(world_->find<FinishPlatform>());
  EXPECT_TRUE(s);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(model->Money, 0);
  EXPECT_EQ(mediumPulses(), 0);
}

TEST_F(FinishPlatformTest, AShapeGoneDuringTheDelayIsNeitherFinishedNorPaid) {
  FinishPlatform* p = platform("Platform", 0);
  p->destroyDelay(0.2f);
  int finishes = 0;
  BlendShape* s = dropShape("Shape", 0, &finishes);
  ASSERT_TRUE(stepUntilTriggered(*p));
  // Removed at once and not at the end of the frame, so the shape is gone while the delay of 0.2 s
  // is still running. The 20 steps that follow last 0.4 s.
  world_->destroyNow(&s->object());
  steps(20);
  EXPECT_FALSE(world_->find<FinishPlatform>()) << "the platform still breaks";
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(model->Money, 0);
  EXPECT_EQ(mediumPulses(), 0);
}

// Checked before the platform's first frame: an object built in code gets its collider after the
// platform as often as before it, and a shape can land on either. Only a collider whose contacts
// the platform hears counts.
TEST_F(FinishPlatformTest, APlatformNoShapeCanLandOnSaysSo) {
  struct Case {
    const char* name;
    std::function<void(eng::SceneObject&)> build;
    bool complaint;
  };
  auto platformOnly = [](eng::SceneObject& o) { o.add<FinishPlatform>(); };
  const Case cases[] = {
      {"Solid",
       [&](eng::SceneObject& o) {
         o.add<eng::BoxCollider>();
         platformOnly(o);
       },
       false},
      {"Ghost",
       [&](eng::SceneObject& o) {
         o.add<eng::BoxCollider>()->setTrigger(true);
         platformOnly(o);
       },
       true},
      {"Bare", platformOnly, true},
      {"Late",
       [&](eng::SceneObject& o) {
         o.setActive(true);
         platformOnly(o);
         o.add<eng::BoxCollider>();
       },
       false},
      // Contacts reach the collider's own object and its body's: a static slab below the
      // platform takes the landing without the platform hearing of it.
      {"Parent",
       [&](eng::SceneObject& o) {
         world_->createObject("Slab", &o)->add<eng::BoxCollider>();
         platformOnly(o);
       },
       true},
      {"Carried",
       [&](eng::SceneObject& o) {
         o.add<eng::RigidBody>();
         world_->createObject("Slab", &o)->add<eng::BoxCollider>();
         platformOnly(o);
       },
       false},
  };
  for (const Case& c : cases) {
    log.clear();
    eng::SceneObject* o = world_->createObject(c.name);
    o->setActive(false);
    c.build(*o);
    o->setActive(true);
    steps(1);
    std::vector<std::string> expected;
    if (c.complaint)
      expected.push_back(std::string("FinishPlatform on '") + c.name + "': no solid collider on the object; no shape can land on it");
    EXPECT_EQ(log.texts(eng::LogLevel::Error), expected) << c.name;
  }
}

}  // namespace
}  // namespace gameplay_test
