/*
 * Checks how Singleton finds, creates and replaces its one instance. Solo counts its creations in
 * a static counter, while SelfAsking calls Instance() from inside onCreated. The fixture resets
 * that counter before each test and counts objects across the world's scenes, so a test can tell a
 * found instance from a new one. The cases run from an instance placed in a scene, through one
 * made on demand, to instances destroyed between calls.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Type.h"
#include "support/EngineFixture.h"

namespace {

class Solo : public Singleton<Solo> {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Solo>("SingletonSolo").base<Singleton<Solo>>().done();
    return t;
  }
  void onCreated() override { ++created; }
  static inline int created = 0;
};

/// Asks for its own instance while being created, as a singleton that keeps itself does.
class SelfAsking : public Singleton<SelfAsking> {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<SelfAsking>("SingletonSelfAsking").base<Singleton<SelfAsking>>().done();
    return t;
  }
  void onCreated() override { seen = &Instance(); }
  SelfAsking* seen = nullptr;
};

class SingletonTest : public test::EngineFixture {
 protected:
  // The counter is static and outlives a single test, so without this reset the exact counts below
  // would depend on which tests ran earlier.
  void SetUp() override {
    test::EngineFixture::SetUp();
    Solo::created = 0;
  }
  // Sums over the whole scene list rather than the current scene, because an instance made on
  // demand goes into the kept scene and must show up as one more object.
  size_t objectCount() const {
    size_t n = 0;
    for (eng::Scene* s : world_->sceneList()) n += s->allObjects().size();
    return n;
  }
};

TEST_F(SingletonTest, FindsTheOneInTheSceneAndCreatesNothing) {
  eng::SceneObject* holder = world_->createObject("Holder");
  Solo* placed = holder->add<Solo>();
  size_t before = objectCount();
  EXPECT_EQ(&Solo::Instance(), placed);
  EXPECT_EQ(&Solo::Instance(), placed);
  EXPECT_EQ(objectCount(), before);
  EXPECT_EQ(holder->scene(), scene()) << "a found instance is not moved to the kept objects";
  EXPECT_EQ(Solo::created, 1);
}

TEST_F(SingletonTest, CreatesOneNamedObjectThatOutlivesSceneLoads) {
  size_t before = objectCount();
  Solo& made = Solo::Instance();
  EXPECT_EQ(objectCount(), before + 1);
  EXPECT_EQ(made.object().name(), "SingletonSolo (Singleton)");
  EXPECT_EQ(made.object().scene(), &world_->keptScene());
  EXPECT_EQ(Solo::created, 1);
  EXPECT_EQ(&Solo::Instance(), &made);

  // The Ref is tested before it is used again, so a lost instance ends the test instead of being
  // read through the plain reference.
  eng::Ref<Solo> ref(&made);
  world_->loadSceneFromText(R"({"objects": [{"name": "Level object"}]})", "Level");
  world_->unloadSceneAsync(scene());
  frames(2);
  ASSERT_TRUE(ref);
  EXPECT_EQ(&Solo::Instance(), ref.get());
  EXPECT_EQ(Solo::created, 1);
}

TEST_F(SingletonTest, NeverHandsOutADestroyedInstance) {
  Solo* first = world_->createObject("A")->add<Solo>();
  Solo* second = world_->createObject("B")->add<Solo>();
  EXPECT_EQ(&Solo::Instance(), first);
  world_->destroy(&first->object());
  frames(1);
  EXPECT_EQ(&Solo::Instance(), second);
  world_->destroy(&second->object());
  frames(1);
  Solo& made = Solo::Instance();
  EXPECT_EQ(made.object().name(), "SingletonSolo (Singleton)");
  // One creation each for A and B, plus the one made on demand after both were destroyed: 3.
  EXPECT_EQ(Solo::created, 3);
}

TEST_F(SingletonTest, EachBaseTableHasItsOwnName) {
  EXPECT_EQ(Singleton<Solo>::staticType().name(), "Singleton<(anonymous namespace)::Solo>");
  EXPECT_EQ(Solo::staticType().base(), &Singleton<Solo>::staticType());
  EXPECT_NE(&Singleton<Solo>::staticType(), &Singleton<SelfAsking>::staticType());
}

// Instance() is re-entered here before the outer call has returned. The inner call must yield the
// same object, and the count of 1 shows that no second one was made.
TEST_F(SingletonTest, AnInstanceCreatedOnDemandMayAskForItselfWhileCreated) {
  SelfAsking& made = SelfAsking::Instance();
  EXPECT_EQ(made.seen, &made);
  EXPECT_EQ(world_->findAll<SelfAsking>().size(), 1u);
}

}  // namespace
