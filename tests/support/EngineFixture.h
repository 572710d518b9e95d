#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/World.h"

namespace test {

/// A fresh headless world and an empty data folder per test.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Runs n frames of the fixed test frame time.
  void frames(int n = 1);
  eng::Scene* scene() { return scene_; }
  std::filesystem::path dataDir() const { return dataDir_; }
  /// The first object of that name in any loaded scene; a failure when there is none.
  eng::SceneObject* object(const std::string& name);
  /// The first live component of the type; a failure when there is none.
  template <class T>
  T* find() {
    T* c = world_->find<T>();
    EXPECT_NE(c, nullptr) << "no live " << T::staticType().name();
    return c;
  }
  /// A tap at the centre of the object's rectangle, as a finger gives it: down for a frame, then up
  /// for a frame.
  void tapAt(eng::SceneObject* o);
  /// The same at a screen point.
  void tapAt(eng::Vec2 at);

  static constexpr float FrameTime = 1.0f / 60.0f;
  std::unique_ptr<eng::World> world_;
  eng::Scene* scene_ = nullptr;
  std::filesystem::path dataDir_;
};

}  // namespace test
