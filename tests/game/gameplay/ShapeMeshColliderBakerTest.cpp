/*
 * Bakes a morphing mesh into a row of fixed meshes and checks which one a blend value selects. The
 * fixture builds a shape whose skinned mesh is on a child object; Bake works from that shape and a
 * level count, and GetMeshCollider then looks up the result. Refused bakes must log their reason
 * and leave lookups returning null.
 */
#include "game/gameplay/ShapeMeshColliderBaker.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

class ShapeMeshColliderBakerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderTypes();
    // The shape's mesh sits on a child, as in the shape templates.
    shape = world_->createObject("Shape");
    eng::SceneObject* body = world_->createObject("Body", shape);
    skin = body->add<eng::SkinnedMeshRenderer>();
    skin->mesh = eng::Mesh::makeMorph("ballToDisc");
    // 30 is none of the weights baked at four levels, so a bake that changed the original's weight
    // would show.
    skin->setBlendShapeWeight(0, 30);
  }
  /// The mesh's vertices at a weight, as the renderer would bake them.
  std::vector<eng::Vec3> at(float weight) const {
    std::vector<float> w{weight};
    return skin->mesh->bake(w)->positions;
  }
  eng::SceneObject* shape = nullptr;
  eng::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(ShapeMeshColliderBakerTest, FourLevelsBakeFiveMeshesAtEvenWeightsOnACopy) {
  size_t objectsBefore = world_->liveObjectCount();
  ShapeMeshColliderBaker baker;
  baker.Bake(*shape, 4);
  ASSERT_EQ(baker.meshes().size(), 5u);
  // With n levels, mesh i is baked at weight 100 * i / n, which takes n + 1 meshes to include both
  // ends.
  const float weights[] = {0, 25, 50, 75, 100};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(baker.meshes()[i]) << i;
    EXPECT_EQ(baker.meshes()[i]->positions, at(weights[i])) << "mesh " << i;
    EXPECT_NE(baker.meshes()[i], skin->mesh);
  }
  EXPECT_NE(at(0), at(100)) << "the morph must move vertices for this test to mean anything";
  // The template keeps its weight and the temporary copy is gone at once.
  EXPECT_FLOAT_EQ(skin->blendShapeWeight(0), 30);
  EXPECT_EQ(world_->liveObjectCount(), objectsBefore);
}

TEST_F(ShapeMeshColliderBakerTest, BlendValuesPickTheNearestMeshWithHalvesToEven) {
  ShapeMeshColliderBaker baker;
  baker.Bake(*shape, 4);
  struct Case {
    float blend;
    size_t index;
  };
  // The index is blend * 4, rounded with halves to even: 0.375 gives 1.5 and so 2, while 0.625
  // gives 2.5 and also 2. Blends outside 0 to 1 end up at the first or last mesh.
  for (Case c : {Case{0, 0}, Case{0.125f, 0}, Case{0.2f, 1}, Case{0.375f, 2}, Case{0.625f, 2}, Case{0.875f, 4}, Case{1, 4},
                 Case{-0.5f, 0}, Case{1.5f, 4}})
    EXPECT_EQ(baker.GetMeshCollider(c.blend), baker.meshes()[c.index]) << "blend " << c.blend;
}

TEST_F(ShapeMeshColliderBakerTest, NothingToBakeIsReportedAndAsksGiveNull) {
  eng::LogCapture log;
  ShapeMeshColliderBaker baker;
  EXPECT_EQ(baker.GetMeshCollider(0.5f), nullptr) << "before any bake";
  baker.Bake(*shape, 0);
  EXPECT_TRUE(log.contains("cannot bake 'Shape' at 0 levels"));
  EXPECT_EQ(baker.GetMeshCollider(0.5f), nullptr);
  eng::SceneObject* bare = world_->createObject("Bare");
  // Counted after the bare object is made, so an equal count later means the failed bake left no
  // copy behind.
  size_t objectsBefore = world_->liveObjectCount();
  baker.Bake(*bare, 4);
  EXPECT_TRUE(log.contains("'Bare' has no skinned mesh renderer"));
  EXPECT_EQ(baker.GetMeshCollider(0.5f), nullptr);
  EXPECT_EQ(world_->liveObjectCount(), objectsBefore);
}

}  // namespace
