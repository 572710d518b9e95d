#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/shop/ShopTypes.h"
#include "support/EngineFixture.h"

namespace scenery_test {

/// A headless world that knows the game's types, drawing through a null backend the test reads.
class SceneryTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameTypes();
    registerGameplayTypes();
    registerShopTypes();
    registerSceneryTypes();
    prepareWorld(*world_);
    backend =
        static_cast<eng::NullRenderBackend*>(&eng::RenderSystem::of(*world_).setBackend(std::make_unique<eng::NullRenderBackend>()));
  }

  /// A new object with one component, built while inactive so the component's created hook sees
  /// what setup gives it.
  template <class T, class F>
  T* make(const std::string& name, F setup, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = world_->createObject(name, parent);
    o->setActive(false);
    T* c = o->add<T>();
    setup(*c);
    o->setActive(true);
    return c;
  }

  eng::NullRenderBackend* backend = nullptr;
  eng::LogCapture log;
};

}  // namespace scenery_test
