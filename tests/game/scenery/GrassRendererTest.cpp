/*
 * Checks how GrassRenderer scatters copies of a mesh over a rectangle and hands them to the
 * renderer. The number of copies follows from area times density up to a fixed limit, and their
 * places from the seed. Each test makes its fields with settings of its own and runs a frame
 * before it reads the matrices. One test looks past the matrices at the draws that reach the
 * backend.
 */
#include "game/scenery/GrassRenderer.h"

#include <algorithm>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

class GrassRendererTest : public SceneryTest {
 protected:
  GrassRenderer* grass(const std::string& name, eng::Vec2 size, float density, int32_t seed = 1, eng::Vec3 at = eng::Vec3(0)) {
    return make<GrassRenderer>(name, [&](GrassRenderer& g) {
      g.object().setPosition(at);
      g.Mesh = mesh;
      g.Material = material;
      g.Size = size;
      g.Density = density;
      g.Seed = seed;
    });
  }
  std::vector<std::string> warnings() const { return log.texts(eng::LogLevel::Warning); }

  std::shared_ptr<eng::Mesh> mesh = eng::Mesh::makePrimitive("grassBlade");
  std::shared_ptr<eng::Material> material = std::make_shared<eng::Material>("lit");
};

// One field and what it should give; an empty warning means that nothing may be logged.
struct CountCase {
  eng::Vec2 size;
  float density;
  size_t copies;
  std::optional<std::string> warning;
};

TEST_F(GrassRendererTest, CopiesAreCutAtTheLimitOfOneInstancedDraw) {
  // Copies are width times depth times density, rounded down and cut at 1023. 11 x 10 at 10 asks
  // for 1100, and 1023 / 110 = 9.3 gives the advice 9; for 32 x 32, 1023 / 1024 rounds down to 0.
  // 31 x 33 is exactly 1023 and passes without a warning.
  const CountCase cases[] = {
      {{10, 10}, 10, 1000, std::nullopt},
      {{11, 10}, 10, 1023, "Grass number 1100 exceeded. Max 1023. Recommended density = 9"},
      {{32, 32}, 1, 1023, "Grass number 1024 exceeded. Max 1023. Recommended density = 0"},
      {{31, 33}, 1, 1023, std::nullopt},
      {{0, 10}, 10, 0, std::nullopt},
      {{10, 10}, 0, 0, std::nullopt},
      {{1.5f, 1.5f}, 1, 2, std::nullopt},  // 2.25 asks for 2: rounded down
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.density);
    // Drops the warnings of the case before, as the check below compares the whole list.
    log.clear();
    GrassRenderer* g = grass("Grass", c.size, c.density);
    frames(1);
    EXPECT_EQ(g->matrices.size(), c.copies);
    if (c.warning) EXPECT_EQ(warnings(), std::vector<std::string>{*c.warning});
    else EXPECT_TRUE(warnings().empty()) << warnings().front();
    // Removed at once, so that each case runs its frame with a single field.
    world_->destroyNow(&g->object());
  }
}

TEST_F(GrassRendererTest, DrawsItsCopiesAsOneInstancedDrawEveryFrame) {
  world_->createObject("MainCamera")->add<eng::Camera>();
  GrassRenderer* g = grass("Grass", {10, 10}, 10);
  grass("Flowers", {2, 2}, 5);
  for (int i = 0; i < 3; ++i) {
    frames(1);
    // One draw for each field, although both use the same mesh and material.
    EXPECT_EQ(backend->lastFrame().instancedDraws, 2);
    // 10 x 10 at 10 gives 1000 copies, and 2 x 2 at 5 gives 20.
    EXPECT_EQ(backend->lastFrame().instances, 1000 + 20);
  }
  ASSERT_EQ(backend->instanced().size(), 2u);
  EXPECT_EQ(backend->instanced()[0].mesh, mesh.get());
  EXPECT_EQ(backend->instanced()[0].material, material.get());
  EXPECT_TRUE(std::ranges::equal(backend->instanced()[0].transforms, g->matrices));
  // Held, last frame's list cannot be freed and its address reused by a fresh copy.
  auto handed = backend->instanced()[0].kept;
  frames(1);
  EXPECT_EQ(backend->instanced()[0].transforms.data(), handed->data()) << "a field that stands still is handed over, not copied";
}

TEST_F(GrassRendererTest, TheSameSeedGivesTheSameGrassAndTheFieldStaysWhereItWasMade) {
  // A and B agree in everything but the name; Other differs from them in the seed as well. Each
  // has 4 x 3 x 10 = 120 copies.
  GrassRenderer* a = grass("A", {4, 3}, 10, 7, {5, 1, -2});
  GrassRenderer* b = grass("B", {4, 3}, 10, 7, {5, 1, -2});
  GrassRenderer* other = grass("Other", {4, 3}, 10, 8, {5, 1, -2});
  frames(1);
  ASSERT_EQ(a->matrices.size(), 120u);
  EXPECT_EQ(a->matrices, b->matrices);
  EXPECT_NE(a->matrices, other->matrices);
  // A copy, since the field's own list is what might change after the move.
  std::vector<eng::Mat4> before = a->matrices;
  a->object().setPosition({50, 0, 50});
  frames(2);
  EXPECT_EQ(a->matrices, before);
}

TEST_F(GrassRendererTest, CopiesLieInTheRectangleWithinTheAuthoredRanges) {
  GrassRenderer* g = make<GrassRenderer>("Grass", [&](GrassRenderer& r) {
    // Turned and scaled: the field ignores the object's own rotation and scale.
    r.object().setPosition({10, 2, 20});
    r.object().setRotation(eng::eulerDegrees({0, 45, 0}));
    r.object().setLocalScale({3, 3, 3});
    r.Mesh = mesh;
    r.Size = {4, 2};
    r.Density = 20;
    // Only the y scale has a range. The x scale and the turn are fixed, so the x axis can be
    // checked exactly below.
    r.ScaleMin = {1, 2, 1};
    r.ScaleMax = {1, 3, 1};
    r.RotationMin = {0, 90, 0};
    r.RotationMax = {0, 90, 0};
  });
  frames(1);
  // 4 x 2 x 20 = 160; with the object's scale of 3 counted on both sides it would be nine times
  // that.
  ASSERT_EQ(g->matrices.size(), 160u);
  for (const eng::Mat4& m : g->matrices) {
    // glm matrices are stored by column: the fourth column is the position, the first two the
    // scaled x and y axes.
    eng::Vec3 p(m[3]);
    // The rectangle is centred on the object: 10 plus or minus half of 4 in x, and 20 plus or
    // minus half of 2 in z.
    EXPECT_GE(p.x, 8.0f);
    EXPECT_LE(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_GE(p.z, 19.0f);
    EXPECT_LE(p.z, 21.0f);
    // Turned 90 degrees about y: the local x axis points along -z; its length is the x scale.
    eng::Vec3 x(m[0]), y(m[1]);
    EXPECT_NEAR(x.x, 0.0f, 1e-5f);
    EXPECT_NEAR(x.z, -1.0f, 1e-5f);
    EXPECT_GE(glm::length(y), 2.0f - 1e-5f);
    EXPECT_LE(glm::length(y), 3.0f + 1e-5f);
  }
}

}  // namespace
}  // namespace scenery_test
