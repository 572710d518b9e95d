#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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

  static constexpr float FrameTime = 1.0f / 60.0f;
  std::unique_ptr<eng::World> world_;
  eng::Scene* scene_ = nullptr;
  std::filesystem::path dataDir_;
};

}  // namespace test
