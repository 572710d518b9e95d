#pragma once
// A headless world with the pointer router, the kit's types and a portrait screen; helpers build
// a small kit from scene text and drive taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/protoui/ProtoUiTypes.h"
#include "support/EngineFixture.h"

namespace protoui_test {

/// The target of authored call lists in tests: runs whatever the test hands it.
class CallProbe : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<CallProbe>("ProtoCallProbe").base<eng::Component>().method<&CallProbe::Called>().done();
    return t;
  }
  void Called() {
    ++calls;
    if (onCall) onCall();
  }
  int calls = 0;
  std::function<void()> onCall;
};

class ProtoUiFixture : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerUiTypes();
    eng::registerRenderTypes();
    eng::registerRenderLoaders(world_->assets());
    registerProtoUiTypes();
    CallProbe::staticType();
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
  }
  void TearDown() override {
    ui_.reset();
    eng::Screen::reset();
    EngineFixture::TearDown();
  }

  /// Runs frames until `seconds` of game time have passed since the call.
  void seconds(double s) {
    int n = static_cast<int>(s / FrameTime + 0.5);
    frames(n);
  }

  eng::SceneObject* canvasObject() {
    if (!canvas_) {
      canvas_ = world_->createObject("Canvas");
      canvas_->add<eng::Canvas>();
    }
    return canvas_;
  }
  /// A fixed-size element centred at pos (canvas units from its parent's centre).
  eng::RectTransform* box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::SceneObject* parent = nullptr) {
    auto* o = world_->createObject(name, parent ? parent : canvasObject());
    auto* rt = o->add<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  void pointer(bool held, eng::Vec2 at) {
    world_->input().beginFrame();
    world_->input().setPointer(held, at);
    frames(1);
  }

  eng::SceneObject* named(const std::string& name) {
    for (eng::Scene* s : world_->sceneList())
      for (size_t i = 0; i < s->rootCount(); ++i)
        if (eng::SceneObject* o = find(*s->root(i), name)) return o;
    return nullptr;
  }

  std::unique_ptr<eng::UiSystem> ui_;
  eng::SceneObject* canvas_ = nullptr;

 private:
  static eng::SceneObject* find(eng::SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (eng::SceneObject* f = find(*o.child(i), name)) return f;
    return nullptr;
  }
};

}  // namespace protoui_test
