#include "game/scenery/GrassRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

const eng::TypeInfo& GrassRenderer::staticType() {
  static const eng::TypeInfo& t = eng::describe<GrassRenderer>("GrassRenderer")
                                      .base<eng::Component>()
                                      .field<&GrassRenderer::Mesh>()
                                      .field<&GrassRenderer::Material>()
                                      .field<&GrassRenderer::Seed>()
                                      .field<&GrassRenderer::Size>()
                                      .field<&GrassRenderer::Density>()
                                      .field<&GrassRenderer::RotationMin>()
                                      .field<&GrassRenderer::RotationMax>()
                                      .field<&GrassRenderer::ScaleMin>()
                                      .field<&GrassRenderer::ScaleMax>()
                                      .done();
  return t;
}

void GrassRenderer::onBeforeFirstFrame() {
  // Generate only appends, and may return without adding a copy, so the old transforms must go
  // first.
  matrices.clear();
  Generate();
  drawn_ = std::make_shared<const std::vector<eng::Mat4>>(matrices);
  if (!Mesh && !matrices.empty())
    eng::Log::errorf("GrassRenderer on '{}' has no Mesh; its {} copies are not drawn", object().name(), matrices.size());
}

void GrassRenderer::Generate() {
  // Reseeding the shared source also fixes what other components draw after it; the placement
  // must not depend on what ran before.
  eng::Random::seed(Seed);
  const float area = Size.x * Size.y;
  // Kept as a float until it is known to fit: a huge field must warn, not overflow.
  float count = std::floor(area * Density);
  // The count is already floored, so this is true from 1024 up. A 20 by 20 field at density 10
  // asks for 4000 copies: it gets 1023, and the warning recommends floor(1023 / 400) = 2.
  if (count >= MaxCount + 1) {
    eng::Log::warningf("Grass number {0} exceeded. Max {1}. Recommended density = {2}", fmt::format("{:.0f}", count), MaxCount,
                       fmt::format("{:.0f}", std::floor(MaxCount / area)));
    count = MaxCount;
  } else if (!(count > 0)) {
    // Written as a negated test so that NaN ends here too, as do zero and negative counts;
    // matrices then stays empty.
    return;
  }
  const eng::Vec3 centre = object().position();
  const int32_t copies = static_cast<int32_t>(count);
  matrices.reserve(static_cast<size_t>(copies));
  for (int32_t i = 0; i < copies; ++i) {
    // The order of the draws is part of the result: x, z, three scales, then three angles. Adding
    // or swapping a draw changes the grass that existing seeds give.
    const float rx = eng::Random::range(-0.5f, 0.5f);
    const float rz = eng::Random::range(-0.5f, 0.5f);
    eng::Vec3 scale;
    for (int a = 0; a < 3; ++a) scale[a] = eng::Random::range(ScaleMin[a], ScaleMax[a]);
    eng::Vec3 euler;
    for (int a = 0; a < 3; ++a) euler[a] = eng::Random::range(RotationMin[a], RotationMax[a]);
    // Size.y runs along z. With centre.x 3 and Size.x 10, rx of -0.5 gives x = -2.
    const eng::Vec3 position(centre.x + Size.x * rx, centre.y, centre.z + Size.y * rz);
    matrices.push_back(eng::trsMatrix(position, eng::eulerDegrees(euler), scale));
  }
}

void GrassRenderer::onFrame() {
  if (matrices.empty() || !Mesh) return;
  // The copies are made once and never move, so only a list that grew or shrank since (another
  // Generate) is handed over anew; a list rewritten in place to the same length is not noticed.
  if (!drawn_ || drawn_->size() != matrices.size()) drawn_ = std::make_shared<const std::vector<eng::Mat4>>(matrices);
  eng::RenderSystem::of(eng::world()).drawInstanced(Mesh, Material, drawn_, object().layer());
}
