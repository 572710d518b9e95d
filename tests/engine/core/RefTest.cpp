/*
 * Checks handles that notice when their object is gone. A handle to a destroyed object reports
 * isDestroyed and yields null, even after the slot has been reused, because the next object there
 * has another generation; a handle that was never set does not count as destroyed. The last test
 * counts live objects around the lifetime of a world.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/HookSpy.h"

namespace {

using test::HookSpy;

class RefTest : public test::EngineFixture {};

TEST_F(RefTest, NeverSetIsNotDestroyed) {
  eng::Ref<eng::SceneObject> none;
  eng::Ref<eng::SceneObject> null(nullptr);
  for (auto* r : {&none, &null}) {
    EXPECT_FALSE(r->isSet());
    EXPECT_FALSE(r->isDestroyed());
    EXPECT_EQ(r->get(), nullptr);
    EXPECT_FALSE(*r);
  }
  EXPECT_TRUE(none == null);
}

TEST_F(RefTest, ADestroyedObjectIsNeverHandedOutAgain) {
  auto* o = world_->createObject("O");
  auto* spy = o->add<HookSpy>("s");
  eng::Ref<eng::SceneObject> ref(o);
  eng::Ref<HookSpy> spyRef(spy);
  eng::Ref<eng::Component> asBase = spyRef;
  EXPECT_TRUE(ref.isSet());
  EXPECT_FALSE(ref.isDestroyed());
  EXPECT_EQ(ref.get(), o);
  EXPECT_TRUE(ref == o);
  EXPECT_EQ(asBase.get(), spy);
  EXPECT_EQ(asBase.as<HookSpy>().get(), spy);
  EXPECT_FALSE(asBase.as<test::EarlySpy>().isSet()) << "a cast to the wrong type gives an empty handle";

  // Read before the destroy, since o may not be used after it.
  uint32_t slot = o->slot(), generation = o->generation();
  world_->destroyNow(o);
  for (bool destroyed : {ref.isDestroyed(), spyRef.isDestroyed(), asBase.isDestroyed()}) EXPECT_TRUE(destroyed);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(spyRef.get(), nullptr);

  // The freed slot is taken by the next object; the old handle still sees nothing.
  auto* next = world_->createObject("Next");
  EXPECT_EQ(next->slot(), slot);
  EXPECT_NE(next->generation(), generation);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref == eng::Ref<eng::SceneObject>(next));
}

TEST_F(RefTest, AWorldLeavesNoObjectBehind) {
  // The fixture's world goes first, so its objects cannot disturb the counts.
  world_.reset();
  size_t before = eng::Object::liveCount();
  {
    eng::World w;
    w.createScene("S");
    auto* root = w.createObject("Root");
    root->add<HookSpy>("a");
    w.createObject("Child", root)->add<HookSpy>("b");
    w.clone(*root);
    w.destroy(root);
    w.runFrame(0.02f);
    w.createObject("Left")->add<HookSpy>("c");
    // Root and Child with a spy each make 4, the clone brings that to 8, the frame carries out the
    // destroy and leaves 4, and Left with its spy makes 6.
    EXPECT_EQ(eng::Object::liveCount(), before + 6);
  }
  EXPECT_EQ(eng::Object::liveCount(), before);
  world_ = std::make_unique<eng::World>();
}

}  // namespace
