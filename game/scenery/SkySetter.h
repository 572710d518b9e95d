#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class CubeMap;
class Material;
class Scene;
}  // namespace eng

/// Gives the active scene its gradient sky, a cube map of that sky for reflections, and a flat
/// ambient colour; again each time the active scene changes, since these settings belong to it.
class SkySetter : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The gradient sky: "_Color1" (bottom) and "_Color2" (top) are written.
  std::shared_ptr<eng::Material> SkyCacheMat;
  /// Receives the sky; the scene's reflection source.
  std::shared_ptr<eng::CubeMap> SkyCacheCube;
  /// May exceed 1.
  eng::Color Ambient{0.4f, 0.4f, 0.45f, 1};
  eng::Color Top{1, 1, 1, 1};
  eng::Color Bottom{1, 1, 1, 1};

  /// Applies the sky to the active scene and logs the "Bake time"; call again after the colours change.
  void UpdateSkyBox();

  /// A time span as the bake time shows it: hours:minutes:seconds with a seven-digit fraction.
  static std::string BakeTimeText(std::chrono::nanoseconds elapsed);

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

 private:
  void SceneManagerActiveSceneChanged(eng::Scene* previous, eng::Scene* next);
  bool subscribed_ = false;
};
