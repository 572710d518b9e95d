/*
 * Checks that blend shape weights are clamped, validated against the mesh and applied when baking.
 * bakeMesh() returns a new mesh with the weighted offsets added to the base positions, or null
 * when there is no mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "support/EngineFixture.h"

namespace {

class SkinnedMeshRendererTest : public test::EngineFixture {};

TEST_F(SkinnedMeshRendererTest, WeightIsClampedAndBakedIntoANewMesh) {
  auto mesh = eng::Mesh::makeMorph("capsuleToCube");
  auto* r = world_->createObject("Shape")->add<eng::SkinnedMeshRenderer>();
  r->mesh = mesh;
  const auto& delta = mesh->blendShapes[0].positionDeltas;
  struct Case {
    float set, expected;
  };
  // Weights run from 0 to 100, so 150 is stored as 100 and -20 as 0.
  for (Case c : {Case{0, 0}, Case{50, 50}, Case{100, 100}, Case{150, 100}, Case{-20, 0}}) {
    SCOPED_TRACE(c.set);
    r->setBlendShapeWeight(0, c.set);
    EXPECT_EQ(r->blendShapeWeight(0), c.expected);
    auto baked = r->bakeMesh();
    ASSERT_TRUE(baked);
    EXPECT_NE(baked, mesh);
    // A stride of 53 samples the vertices instead of comparing all of them. At weight 50 each one
    // moves by half its delta.
    for (size_t i = 0; i < mesh->vertexCount(); i += 53) {
      eng::Vec3 want = mesh->positions[i] + delta[i] * (c.expected / 100);
      EXPECT_NEAR(baked->positions[i].x, want.x, 1e-5f);
      EXPECT_NEAR(baked->positions[i].y, want.y, 1e-5f);
      EXPECT_NEAR(baked->positions[i].z, want.z, 1e-5f);
    }
  }
}

TEST_F(SkinnedMeshRendererTest, IndexTheMeshLacksIsReportedOnceAndIgnored) {
  auto* r = world_->createObject("Blade")->add<eng::SkinnedMeshRenderer>();
  r->mesh = eng::Mesh::makePrimitive("grassBlade");
  eng::LogCapture log;
  r->setBlendShapeWeight(0, 40);
  r->setBlendShapeWeight(0, 60);
  // The second call with the same bad index adds no message.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("'Blade' has no blend shape 0"));
  EXPECT_EQ(r->blendShapeWeight(0), 0);
  // Rejected weights leave the list empty, not padded with zeros.
  EXPECT_TRUE(r->blendShapeWeights.empty());
}

TEST_F(SkinnedMeshRendererTest, NoMeshBakesNothing) {
  auto* r = world_->createObject("Empty")->add<eng::SkinnedMeshRenderer>();
  EXPECT_FALSE(r->bakeMesh());
}

}  // namespace
