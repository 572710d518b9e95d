#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace test {

/// A world with the pointer router and one portrait canvas; helpers build elements and drive taps.
class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerUiTypes();
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    setScreen({1080, 1920});
    canvasObject_ = world_->createObject("Canvas");
    canvas_ = canvasObject_->add<eng::Canvas>();
  }
  void TearDown() override {
    ui_.reset();
    eng::Screen::reset();
    EngineFixture::TearDown();
  }

  void setScreen(eng::Vec2 size) { world_->input().setScreenSize(size); }

  /// An element with a rectangle transform under parent (the canvas by default).
  eng::RectTransform* element(const std::string& name, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 pos,
                              eng::Vec2 sizeDelta, eng::SceneObject* parent = nullptr) {
    auto* o = world_->createObject(name, parent ? parent : canvasObject_);
    auto* rt = o->add<eng::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = sizeDelta;
    return rt;
  }
  /// A fixed-size element centred at pos (canvas units from the canvas centre).
  eng::RectTransform* box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::SceneObject* parent = nullptr) {
    return element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, parent);
  }

  // One frame each, as the platform would feed the pointer.
  void press(eng::Vec2 at) { pointer(true, at); }
  void moveTo(eng::Vec2 at) { pointer(true, at); }
  void release(eng::Vec2 at) { pointer(false, at); }
  void tap(eng::Vec2 at) {
    press(at);
    release(at);
  }
  void pointer(bool held, eng::Vec2 at) {
    world_->input().beginFrame();
    world_->input().setPointer(held, at);
    frames(1);
  }

  std::unique_ptr<eng::UiSystem> ui_;
  eng::SceneObject* canvasObject_ = nullptr;
  eng::Canvas* canvas_ = nullptr;
};

}  // namespace test
