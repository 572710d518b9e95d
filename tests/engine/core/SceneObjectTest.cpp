/*
 * Checks how scene objects are placed, moved between parents and searched for components. The
 * tests build small hierarchies in the fixture's world and compare world values with numbers
 * worked out by hand or with matrices multiplied afresh. The lookup tests use spies from one class
 * family to show how type, order and the active state decide what is found. Many steps build on
 * the state left by earlier ones, so their order within a test matters.
 */
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/EngineFixture.h"
#include "support/HookSpy.h"

namespace {

using eng::Vec3;
using test::HookSpy;
using ::testing::ElementsAre;

// Compares the parts one by one, so a failure names the axis. The tolerance absorbs rounding from
// sines, cosines and matrix inversion.
void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneObjectTest : public test::EngineFixture {};

// A subclass that keeps its base's table: the table cannot tell it from its base.
class UntabledSpy : public HookSpy {
 public:
  using HookSpy::HookSpy;
};
// An interface has no table at all.
class Pokeable {
 public:
  virtual ~Pokeable() = default;
  virtual int poke() = 0;
};
// With two bases, the Pokeable part lies at another address than the HookSpy part. A lookup by
// interface must therefore return a properly cast pointer, not the component's address
// reinterpreted.
class PokeableSpy : public HookSpy, public Pokeable {
 public:
  using HookSpy::HookSpy;
  int poke() override { return 7; }
};

TEST_F(SceneObjectTest, ChildrenAreSeenThroughTheirParents) {
  auto* parent = world_->createObject("Parent");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalRotation(eng::eulerDegrees({0, 90, 0}));
  parent->setLocalScale({2, 2, 2});
  auto* child = world_->createObject("Child", parent);
  child->setLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
  // then moved by 10 to x = 12.
  expectNear(child->position(), {12, 0, 0});
  expectNear(child->forward(), {1, 0, 0});
  expectNear(child->lossyScale(), {2, 2, 2});
  // The point lies 1 ahead of the child, so at (0, 0, 2) in the parent's space. Scaled by 2 and
  // turned that is 4 along x, and 10 + 4 = 14.
  expectNear(child->transformPoint({0, 0, 1}), {14, 0, 0});
  expectNear(child->inverseTransformPoint({14, 0, 0}), {0, 0, 1});

  child->setPosition({10, 5, 0});
  // Relative to the parent the target is (0, 5, 0). The turn about y leaves it alone and the scale
  // halves it to 2.5.
  expectNear(child->localPosition(), {0, 2.5f, 0});
  // The quaternion takes w first, so this is no rotation. It is set in world space, which means
  // the local rotation has to cancel the parent's turn.
  child->setRotation(eng::Quat(1, 0, 0, 0));
  expectNear(child->forward(), {0, 0, 1});

  // Moving to another parent keeps where it stands unless asked not to.
  auto* other = world_->createObject("Other");
  other->setLocalPosition({0, 1, 0});
  child->setParent(other);
  expectNear(child->position(), {10, 5, 0});
  // The new parent has scale 1, so the factor of 2 has moved into the child's local scale.
  expectNear(child->lossyScale(), {2, 2, 2});
  child->setParent(parent, false);
  // Passing false keeps the local pose and lets the world pose change. The numbers come from the
  // step before: world (10, 5, 0) under a parent at (0, 1, 0) is local (10, 4, 0).
  expectNear(child->localPosition(), {10, 4, 0});
  child->setParent(nullptr);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->scene(), scene());
  // Parent and Other are roots 0 and 1, and an object that becomes a root goes to the end.
  EXPECT_EQ(child->siblingIndex(), 2u);

  parent->setParent(child);
  auto* grandChild = world_->createObject("GrandChild", child);
  // GrandChild is below child, so this would close a loop. The request is refused and child stays
  // a root.
  child->setParent(grandChild);
  EXPECT_EQ(child->parent(), nullptr) << "an object cannot move below its own child";
}

// The world matrix is kept between reads: after each kind of move, every object of the chain reads
// the same numbers as a product made afresh from the local poses.
TEST_F(SceneObjectTest, TheKeptWorldMatrixFollowsEveryMove) {
  // Held in a std::function because the lambda calls itself for the parent. Scale applies first,
  // then rotation, then translation, and the parent's matrix multiplies from the left.
  std::function<eng::Mat4(const eng::SceneObject*)> fresh = [&](const eng::SceneObject* o) {
    eng::Mat4 local =
        glm::scale(glm::translate(eng::Mat4(1.0f), o->localPosition()) * glm::mat4_cast(o->localRotation()), o->localScale());
    return o->parent() ? fresh(o->parent()) * local : local;
  };
  auto* root = world_->createObject("Root");
  auto* mid = world_->createObject("Mid", root);
  auto* leaf = world_->createObject("Leaf", mid);
  auto* other = world_->createObject("Other");
  mid->setLocalPosition({0, 1, 0});
  leaf->setLocalPosition({0, 0, 2});
  struct Step {
    const char* what;
    std::function<void()> move;
  };
  // The steps run in order on the same objects and depend on it. The middle can go below the leaf
  // only because the leaf has left it by then; before that the move would close a loop. At the end
  // the chain is root, leaf, middle.
  const Step steps[] = {
      {"root moved",
       [&] {
         root->setLocalPosition({3, 0, -1});
       }},
      {"middle turned",
       [&] {
         mid->setLocalRotation(eng::eulerDegrees({0, 90, 0}));
       }},
      {"root scaled",
       [&] {
         root->setLocalScale({2, 1, 0.5f});
       }},
      {"leaf placed in the world",
       [&] {
         leaf->setPosition({1, 2, 3});
       }},
      {"leaf turned in the world",
       [&] {
         leaf->setRotation(eng::eulerDegrees({30, 0, 0}));
       }},
      {"middle turned about its axes",
       [&] {
         mid->rotateLocal({10, 20, 30});
       }},
      {"root turned about an axis",
       [&] {
         root->rotateAround({1, 0, 0}, 45);
       }},
      {"middle looks at a point",
       [&] {
         mid->lookAt({5, 5, 5});
       }},
      {"leaf moved to another parent", [&] { leaf->setParent(other); }},
      {"the other parent moved",
       [&] {
         other->setLocalPosition({-4, 0, 0});
       }},
      {"middle moved below the leaf, keeping nothing", [&] { mid->setParent(leaf, false); }},
      {"the leaf back at the root", [&] { leaf->setParent(root); }},
      {"switched off and on",
       [&] {
         root->setActive(false);
         root->setActive(true);
         root->setLocalPosition({0, -2, 0});
       }},
  };
  for (const Step& step : steps) {
    // Reading the matrices first makes sure they are kept from before the move. Without this a
    // matrix that was not refreshed could go unnoticed, as it would be computed only after the
    // move.
    for (auto* o : {root, mid, leaf, other}) (void)o->localToWorld();
    step.move();
    for (auto* o : {root, mid, leaf, other}) {
      // Equality is exact, with no tolerance, so the kept matrix must come from the same
      // multiplications in the same order as the fresh one. Regrouping them could change the last
      // bits and fail here.
      EXPECT_EQ(o->localToWorld(), fresh(o)) << step.what << ": " << o->name();
      EXPECT_EQ(o->worldToLocal(), glm::inverse(fresh(o))) << step.what << ": " << o->name();
      // The position is the local one sent through the parent's matrix, computed in that form here
      // because the comparison is exact.
      Vec3 at = o->parent() ? Vec3(fresh(o->parent()) * eng::Vec4(o->localPosition(), 1)) : o->localPosition();
      EXPECT_EQ(o->position(), at) << step.what << ": " << o->name();
    }
  }
  // A clone of the chain, made after its matrices were kept, stands where the original does.
  auto* copy = world_->clone(*root);
  // After the steps the leaf is the root's first child, so this compares an object below the top,
  // whose matrix depends on the copied parent.
  EXPECT_EQ(copy->child(0)->localToWorld(), root->child(0)->localToWorld());
}

TEST_F(SceneObjectTest, TurningAndLooking) {
  auto* o = world_->createObject("O");
  o->rotateLocal({0, 90, 0});
  expectNear(o->forward(), {1, 0, 0});
  // The axis is taken in the object's own space. After the first turn its x axis points along -z
  // in the world, and turning (1, 0, 0) about that gives (0, -1, 0). About the world's x axis
  // forward would not have moved.
  o->rotateAround({1, 0, 0}, 90);
  expectNear(o->forward(), {0, -1, 0});
  o->setLocalPosition({1, 1, 1});
  // The target is straight ahead along z from (1, 1, 1). Up and right are checked too, since
  // looking must also clear the roll left by the earlier turns.
  o->lookAt({1, 1, 5});
  expectNear(o->forward(), {0, 0, 1});
  expectNear(o->up(), {0, 1, 0});
  expectNear(o->right(), {1, 0, 0});
}

TEST_F(SceneObjectTest, ComponentLookupsFollowTheHierarchy) {
  auto* root = world_->createObject("Root");
  auto* a = world_->createObject("A", root);
  auto* b = world_->createObject("B", root);
  auto* deep = world_->createObject("Deep", a);
  auto* spyDeep = deep->add<HookSpy>("deep");
  auto* spyB = b->add<test::EarlySpy>("b");
  auto* spyB2 = b->add<HookSpy>("b2");
  EXPECT_EQ(root->findChild("B"), b);
  EXPECT_EQ(root->findChild("Deep"), nullptr) << "direct children only";
  // An EarlySpy answers a search for HookSpy, and the first one added wins.
  EXPECT_EQ(b->get<HookSpy>(), spyB);
  EXPECT_THAT(b->getAll<HookSpy>(), ElementsAre(spyB, spyB2));
  // A comes before B and its whole branch is searched first, so the spy on Deep is found although
  // B is nearer to the root.
  EXPECT_EQ(root->getInChildren<HookSpy>(), spyDeep) << "depth first";
  EXPECT_THAT(root->getAllInChildren<HookSpy>(), ElementsAre(spyDeep, spyB, spyB2));
  EXPECT_EQ(deep->getInParents<test::EarlySpy>(), nullptr);
  // The search upwards begins with the object itself, so Deep finds its own spy.
  EXPECT_EQ(deep->getInParents<HookSpy>(), spyDeep);

  // Switching off A makes Deep inactive in the hierarchy without touching Deep's own flag, so a
  // search that skips inactive parts must ask about the hierarchy.
  a->setActive(false);
  EXPECT_FALSE(deep->activeInHierarchy());
  EXPECT_TRUE(deep->activeSelf());
  EXPECT_EQ(root->getInChildren<HookSpy>(), spyB) << "inactive parts are skipped";
  EXPECT_EQ(root->getInChildren<HookSpy>(true), spyDeep);
  EXPECT_THAT(root->getAllInChildren<HookSpy>(true), ElementsAre(spyDeep, spyB, spyB2));
  EXPECT_FALSE(spyDeep->isActiveAndEnabled());
}

// Covers types that a table alone cannot identify: a subclass sharing its base's table and an
// interface with none. Lookups must look at the real object for these.
TEST_F(SceneObjectTest, LookupsByTypeAnswerSubclassesWithoutTablesAndInterfaces) {
  auto* o = world_->createObject("O");
  auto* plain = o->add<HookSpy>("plain");
  EXPECT_EQ(o->get<UntabledSpy>(), nullptr) << "a HookSpy is not the subclass that shares its table";
  EXPECT_EQ(o->get<Pokeable>(), nullptr);
  auto* untabled = o->add<UntabledSpy>("untabled");
  auto* early = o->add<test::EarlySpy>("early");
  auto* pokeable = o->add<PokeableSpy>("pokeable");
  EXPECT_EQ(o->get<UntabledSpy>(), untabled);
  EXPECT_EQ(o->get<test::EarlySpy>(), early);
  EXPECT_EQ(o->get<test::LateSpy>(), nullptr);
  // Subclasses are included, and the result keeps the order in which they were added.
  EXPECT_THAT(o->getAll<HookSpy>(), ElementsAre(plain, untabled, early, pokeable));
  EXPECT_THAT(o->getAll<eng::Component>(), ElementsAre(plain, untabled, early, pokeable));
  EXPECT_THAT(o->getAll<UntabledSpy>(), ElementsAre(untabled));
  // The static_cast gives the address of the interface part, which the lookup must match before
  // the virtual call below can work.
  ASSERT_EQ(o->get<Pokeable>(), static_cast<Pokeable*>(pokeable));
  EXPECT_EQ(o->get<Pokeable>()->poke(), 7);
  auto* child = world_->createObject("Child", o);
  // Child has no components, so the search has to climb to its parent.
  EXPECT_EQ(child->getInParents<PokeableSpy>(), pokeable);
  EXPECT_THAT(o->getAllInChildren<test::EarlySpy>(), ElementsAre(early));
}

}  // namespace
