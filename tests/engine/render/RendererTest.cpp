/*
 * Checks how a renderer gets a material it may change without affecting others. The first
 * ownMaterial() call copies the current material and puts the copy in the renderer's material
 * field, and later calls return that copy until another material is assigned. A clone begins by
 * sharing its source's copy and makes its own when first asked.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color;

class RendererOwnMaterial : public test::EngineFixture {};

TEST_F(RendererOwnMaterial, OwnCopyLeavesTheSharedMaterialAndItsOtherUsersAlone) {
  auto shared = std::make_shared<eng::Material>();
  shared->setColor("_Color", Color(1, 0, 0, 1));
  auto* a = world_->createObject("A")->add<eng::MeshRenderer>();
  auto* b = world_->createObject("B")->add<eng::MeshRenderer>();
  a->material = shared;
  b->material = shared;

  auto own = a->ownMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material, own);
  EXPECT_TRUE(a->ownsMaterial());
  EXPECT_FALSE(b->ownsMaterial());
  EXPECT_EQ(own->color("_Color"), Color(1, 0, 0, 1));
  own->setColor("_Color", Color(0, 1, 0, 1));
  // Both the shared material and the other renderer stay red after the copy turns green.
  EXPECT_EQ(shared->color("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(b->material->color("_Color"), Color(1, 0, 0, 1));
  // The copy is made once; later calls hand out the same one.
  EXPECT_EQ(a->ownMaterial(), own);

  // Drawing another shared material and asking again copies that one.
  auto other = std::make_shared<eng::Material>();
  other->setColor("_Color", Color(0, 0, 1, 1));
  a->material = other;
  // Ownership depends on the material now in the field, so plain assignment ends it without any
  // further call.
  EXPECT_FALSE(a->ownsMaterial());
  auto own2 = a->ownMaterial();
  EXPECT_NE(own2, other);
  EXPECT_EQ(own2->color("_Color"), Color(0, 0, 1, 1));
}

TEST_F(RendererOwnMaterial, CloneMakesItsOwnCopyOnFirstUse) {
  auto shared = std::make_shared<eng::Material>();
  auto* source = world_->createObject("Shape");
  auto* r = source->add<eng::MeshRenderer>();
  r->material = shared;
  r->ownMaterial()->setColor("_Color", Color(1, 1, 0, 1));

  auto* copy = world_->clone(*source)->get<eng::MeshRenderer>();
  EXPECT_EQ(copy->material, r->material);
  // The clone must not count the material it received as its own. If it did, this call would
  // return the source's copy and its yellow would become cyan.
  copy->ownMaterial()->setColor("_Color", Color(0, 1, 1, 1));
  EXPECT_EQ(r->material->color("_Color"), Color(1, 1, 0, 1));
  EXPECT_EQ(copy->material->color("_Color"), Color(0, 1, 1, 1));
}

TEST_F(RendererOwnMaterial, NoMaterialGivesAnEmptyLitOne) {
  auto* r = world_->createObject("A")->add<eng::MeshRenderer>();
  // Asking with no material set creates one, so the result is not null.
  auto& own = r->ownMaterial();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->shader, "lit");
  EXPECT_TRUE(own->colors.empty());
}

}  // namespace
