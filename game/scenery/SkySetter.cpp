/*
 * Gives the active scene its sky material, reflection cube and ambient light, and prints how long
 * that took. These settings belong to a scene, so UpdateSkyBox runs before the first frame and
 * again whenever the active scene changes. The material and the cube are handled separately: if
 * one is missing, an error is logged and the other is still applied.
 */
#include "game/scenery/SkySetter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "game/util/DebugEx.h"

const eng::TypeInfo& SkySetter::staticType() {
  static const eng::TypeInfo& t = eng::describe<SkySetter>("SkySetter")
                                      .base<eng::Component>()
                                      .field<&SkySetter::SkyCacheMat>()
                                      .field<&SkySetter::SkyCacheCube>()
                                      .field<&SkySetter::Ambient>()
                                      .field<&SkySetter::Top>()
                                      .field<&SkySetter::Bottom>()
                                      .method<&SkySetter::UpdateSkyBox>()
                                      .done();
  return t;
}

void SkySetter::onBeforeFirstFrame() {
  // Subscribed before the first update, which returns early when no scene is active; a later scene
  // change then still brings the sky.
  eng::world().activeSceneChanged.subscribe(this, &SkySetter::SceneManagerActiveSceneChanged);
  subscribed_ = true;
  UpdateSkyBox();
}

void SkySetter::onDestroyed() {
  if (subscribed_) eng::world().activeSceneChanged.unsubscribe(this, &SkySetter::SceneManagerActiveSceneChanged);
  subscribed_ = false;
}

void SkySetter::SceneManagerActiveSceneChanged(eng::Scene*, eng::Scene*) { UpdateSkyBox(); }

void SkySetter::UpdateSkyBox() {
  const auto started = std::chrono::steady_clock::now();
  eng::World& w = eng::world();
  eng::Scene* scene = w.activeScene();
  if (!scene) {
    eng::Log::errorf("SkySetter on '{}': there is no active scene to give the sky to", object().name());
    return;
  }
  if (!SkyCacheMat) eng::Log::errorf("SkySetter on '{}' has no SkyCacheMat; the scene keeps its sky", object().name());
  if (!SkyCacheCube) eng::Log::errorf("SkySetter on '{}' has no SkyCacheCube; the scene keeps its reflection", object().name());
  eng::RenderSettings& settings = scene->renderSettings();
  if (SkyCacheMat) {
    // The colours go into the shared material itself, not a copy, so whatever else uses it changes
    // too. _Color1 takes the bottom colour and _Color2 the top.
    SkyCacheMat->setColor("_Color1", Bottom);
    SkyCacheMat->setColor("_Color2", Top);
    // Must come before the cube is rendered, so that the reflection is taken with the new sky in
    // place.
    settings.skyMaterial = SkyCacheMat;
  }
  if (SkyCacheCube) {
    // A camera that sees no objects: the cube holds the sky alone.
    eng::SceneObject* holder = w.createObject("CubemapCamera");
    holder->setPosition(eng::Vec3(0));
    holder->setRotation(eng::Quat(1, 0, 0, 0));
    auto* camera = holder->add<eng::Camera>();
    camera->cullingMask = 0;
    camera->renderToCubeMap(*SkyCacheCube);
    // The camera is needed for this one render only; left alive, another would pile up at each
    // scene change.
    w.destroyNow(holder);
    settings.reflectionCube = SkyCacheCube;
  }
  settings.ambient = Ambient;
  DebugEx::Print(BakeTimeText(std::chrono::steady_clock::now() - started), "Bake time");
}

std::string SkySetter::BakeTimeText(std::chrono::nanoseconds elapsed) {
  // 100-nanosecond ticks, the resolution the fraction shows.
  const int64_t ticks = elapsed.count() / 100;
  // For 1.5 seconds there are 15,000,000 ticks: 1 whole second and 5,000,000 left over, shown as
  // 00:00:01.5000000. Hours are not wrapped into days, so 25 hours shows as 25:00:00.0000000.
  const int64_t totalSeconds = ticks / 10'000'000;
  return fmt::format("{:02}:{:02}:{:02}.{:07}", totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60, ticks % 10'000'000);
}
