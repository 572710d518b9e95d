#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/render/RenderTypes.h"
#include "support/EngineFixture.h"

namespace test {

/// A headless world with the render types and loaders, and a content folder of its own that
/// tests fill with asset files.
class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousContent_ = eng::Files::contentFolder();
    content_ = dataDir() / "content";
    std::filesystem::create_directories(content_ / "assets");
    eng::Files::setContentFolder(content_);
    eng::registerRenderTypes();
  }
  void TearDown() override {
    eng::Files::setContentFolder(previousContent_);
    EngineFixture::TearDown();
  }
  /// Writes content/assets/<name>.json and makes the asset store see it.
  void writeAsset(const std::string& name, const std::string& json) {
    std::ofstream(content_ / "assets" / (name + ".json")) << json;
    world_->assets().rescan();
  }
  std::string assetFile(const std::string& name) const { return (content_ / "assets" / (name + ".json")).string(); }

  std::filesystem::path content_;
  std::filesystem::path previousContent_;
};

}  // namespace test
