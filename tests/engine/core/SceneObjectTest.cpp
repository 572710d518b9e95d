#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/HookSpy.h"

namespace {

using eng::Vec3;
using test::HookSpy;
using ::testing::ElementsAre;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneObjectTest : public test::EngineFixture {};

TEST_F(SceneObjectTest, ChildrenAreSeenThroughTheirParents) {
  auto* parent = world_->createObject("Parent");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalRotation(eng::eulerDegrees({0, 90, 0}));
  parent->setLocalScale({2, 2, 2});
  auto* child = world_->createObject("Child", parent);
  child->setLocalPosition({0, 0, 1});
  expectNear(child->position(), {12, 0, 0});
  expectNear(child->forward(), {1, 0, 0});
  expectNear(child->lossyScale(), {2, 2, 2});
  expectNear(child->transformPoint({0, 0, 1}), {14, 0, 0});
  expectNear(child->inverseTransformPoint({14, 0, 0}), {0, 0, 1});

  child->setPosition({10, 5, 0});
  expectNear(child->localPosition(), {0, 2.5f, 0});
  child->setRotation(eng::Quat(1, 0, 0, 0));
  expectNear(child->forward(), {0, 0, 1});

  // Moving to another parent keeps where it stands unless asked not to.
  auto* other = world_->createObject("Other");
  other->setLocalPosition({0, 1, 0});
  child->setParent(other);
  expectNear(child->position(), {10, 5, 0});
  expectNear(child->lossyScale(), {2, 2, 2});
  child->setParent(parent, false);
  expectNear(child->localPosition(), {10, 4, 0});
  child->setParent(nullptr);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->scene(), scene());
  EXPECT_EQ(child->siblingIndex(), 2u);

  parent->setParent(child);
  auto* grandChild = world_->createObject("GrandChild", child);
  child->setParent(grandChild);
  EXPECT_EQ(child->parent(), nullptr) << "an object cannot move below its own child";
}

TEST_F(SceneObjectTest, TurningAndLooking) {
  auto* o = world_->createObject("O");
  o->rotateLocal({0, 90, 0});
  expectNear(o->forward(), {1, 0, 0});
  o->rotateAround({1, 0, 0}, 90);
  expectNear(o->forward(), {0, -1, 0});
  o->setLocalPosition({1, 1, 1});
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
  EXPECT_EQ(b->get<HookSpy>(), spyB);
  EXPECT_THAT(b->getAll<HookSpy>(), ElementsAre(spyB, spyB2));
  EXPECT_EQ(root->getInChildren<HookSpy>(), spyDeep) << "depth first";
  EXPECT_THAT(root->getAllInChildren<HookSpy>(), ElementsAre(spyDeep, spyB, spyB2));
  EXPECT_EQ(deep->getInParents<test::EarlySpy>(), nullptr);
  EXPECT_EQ(deep->getInParents<HookSpy>(), spyDeep);

  a->setActive(false);
  EXPECT_FALSE(deep->activeInHierarchy());
  EXPECT_TRUE(deep->activeSelf());
  EXPECT_EQ(root->getInChildren<HookSpy>(), spyB) << "inactive parts are skipped";
  EXPECT_EQ(root->getInChildren<HookSpy>(true), spyDeep);
  EXPECT_THAT(root->getAllInChildren<HookSpy>(true), ElementsAre(spyDeep, spyB, spyB2));
  EXPECT_FALSE(spyDeep->isActiveAndEnabled());
}

}  // namespace
