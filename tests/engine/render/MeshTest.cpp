/*
 * Checks the built-in shapes and morphs and the baking of a blend shape into a plain mesh. A morph
 * is a base mesh plus one position and one normal delta per vertex; bake() adds the deltas by
 * weight and returns a new mesh without blend shapes. The later tests measure the baked forms by
 * their bounds, their winding and their normals.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Mesh;
using eng::Vec3;

void expectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mesh, MorphsHaveOneBlendShapeNamedAfterTheShape) {
  for (const char* name : {"ballToDisc", "ballToStar", "cubeToStar", "capsuleToCube"}) {
    SCOPED_TRACE(name);
    auto m = Mesh::makeMorph(name);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->blendShapes.size(), 1u);
    EXPECT_EQ(m->blendShapes[0].name, name);
    EXPECT_EQ(m->blendShapeIndex(name), 0);
    EXPECT_EQ(m->blendShapes[0].positionDeltas.size(), m->vertexCount());
    EXPECT_EQ(m->blendShapes[0].normalDeltas.size(), m->vertexCount());
    EXPECT_EQ(m->normals.size(), m->vertexCount());
    EXPECT_EQ(m->indices.size() % 3, 0u);
  }
  // An unknown name gives null, as does asking for a morph by a name that is not one.
  EXPECT_FALSE(Mesh::makeMorph("cube"));
  EXPECT_FALSE(Mesh::makeShape("teapot"));
}

TEST(Mesh, BakeMovesEveryVertexByTheWeightedDelta) {
  auto m = Mesh::makeMorph("ballToDisc");
  const auto& delta = m->blendShapes[0].positionDeltas;
  for (float w : {0.0f, 50.0f, 100.0f}) {
    SCOPED_TRACE(w);
    float weights[] = {w};
    auto baked = m->bake(weights);
    ASSERT_EQ(baked->vertexCount(), m->vertexCount());
    EXPECT_TRUE(baked->blendShapes.empty());
    // Weights are percentages, so 50 moves a vertex by half its delta. Every 37th vertex is
    // compared as a sample.
    for (size_t i = 0; i < m->vertexCount(); i += 37) expectVecNear(baked->positions[i], m->positions[i] + delta[i] * (w / 100));
  }
  // The source mesh is shared by every renderer: baking must leave it alone.
  float full[] = {100};
  m->bake(full);
  // The ball is 1 high and the disc 0.2, so a bake that wrote into its source would show here.
  EXPECT_NEAR(m->bounds().size.y, 1.0f, 1e-5f);
}

TEST(Mesh, FormsAtWeightZeroAndHundred) {
  struct Case {
    const char* shape;
    Vec3 sizeAt0, sizeAt100;
  };
  const Case cases[] = {
      {"ballToDisc", {1, 1, 1}, {1.5f, 0.2f, 1.5f}},
      {"capsuleToCube", {1, 2, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    auto m = Mesh::makeMorph(c.shape);
    float zero[] = {0}, hundred[] = {100};
    expectVecNear(m->bake(zero)->bounds().size, c.sizeAt0);
    expectVecNear(m->bake(hundred)->bounds().size, c.sizeAt100);
    expectVecNear(m->bake(hundred)->bounds().center, Vec3(0));
  }
  auto ball = Mesh::makeMorph("ballToDisc");
  // At weight 0 the ball has radius 0.5, with each vertex on its surface.
  for (const Vec3& p : ball->positions) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);

  // The stars: one tip straight up at 0.6, 0.4 deep, narrower below than the ball or cube they
  // came from; the puffed one keeps no vertex outside the star's outline.
  for (const char* name : {"cubeToStar", "ballToStar"}) {
    SCOPED_TRACE(name);
    auto star = Mesh::makeMorph(name);
    float hundred[] = {100};
    auto baked = star->bake(hundred);
    auto b = baked->bounds();
    EXPECT_NEAR(b.max().y, 0.6f, 2e-3f);
    EXPECT_NEAR(b.size.z, 0.4f, 1e-5f);
    EXPECT_LT(b.min().y, -0.45f);
    EXPECT_GT(b.min().y, -0.5f);
    // Measured in x and y only, as depth has its own check above.
    for (const Vec3& q : baked->positions) EXPECT_LE(glm::length(eng::Vec2(q.x, q.y)), 0.6f + 1e-4f);
  }
}

// Winding and normals must agree, or a backend culling back faces shows the inside of a shape.
TEST(Mesh, TrianglesFaceTheirNormalsInEveryForm) {
  for (const std::string& name : Mesh::shapeNames()) {
    auto m = Mesh::makeShape(name);
    ASSERT_TRUE(m) << name;
    std::vector<std::shared_ptr<Mesh>> forms = {m};
    if (!m->blendShapes.empty()) {
      float hundred[] = {100};
      // A shape with a blend shape is checked twice, since a morph can turn triangles over on its
      // way to the full form.
      forms.push_back(m->bake(hundred));
    }
    for (size_t f = 0; f < forms.size(); ++f) {
      SCOPED_TRACE(name + (f ? " at 100" : " at 0"));
      const Mesh& g = *forms[f];
      int wrong = 0, degenerate = 0;
      for (size_t i = 0; i < g.indices.size(); i += 3) {
        uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. Its length is twice the area, so a near-zero one has no usable
        // direction and is counted apart.
        Vec3 n = glm::cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
        if (glm::length(n) < 1e-9f) {
          ++degenerate;
          continue;
        }
        // The corner normals are summed, so on a curved surface the face is compared with their
        // average direction.
        if (glm::dot(n, g.normals[a] + g.normals[b] + g.normals[c]) <= 0) ++wrong;
      }
      EXPECT_EQ(wrong, 0);
      // At most one triangle in ten may be degenerate; multiplying avoids the rounding of an
      // integer division.
      EXPECT_LE(degenerate * 10, static_cast<int>(g.indices.size() / 3));
      for (const Vec3& n : g.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
  }
}

TEST(Mesh, BakeIgnoresMissingAndExtraWeights) {
  auto m = Mesh::makeMorph("capsuleToCube");
  // A missing weight counts as 0, so the base form comes back unchanged.
  auto none = m->bake({});
  EXPECT_EQ(none->positions, m->positions);
  // Only the first weight has a blend shape to act on; the other two are ignored and the result is
  // the full cube.
  float extra[] = {100, 50, 50};
  expectVecNear(m->bake(extra)->bounds().size, Vec3(1, 1, 1));
}

}  // namespace
