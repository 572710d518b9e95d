/*
 * Sets up a new world and data folder for each test and takes them down again.
 */
#include "support/EngineFixture.h"

#include "support/HookSpy.h"

#include <unistd.h>
#include <atomic>

namespace test {

void EngineFixture::SetUp() {
  static std::atomic<int> counter{0};
  dataDir_ =
      std::filesystem::temp_directory_path() / ("morphfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir_);
  eng::Files::setPersistentDataFolder(dataDir_);
  HookSpy::journal().clear();
  world_ = std::make_unique<eng::World>();
  scene_ = world_->createScene("Test");
}

void EngineFixture::TearDown() {
  // The world goes first, so anything its destruction still journals or writes is cleared away by
  // the steps below.
  world_.reset();
  HookSpy::journal().clear();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineFixture::frames(int n) {
  for (int i = 0; i < n; ++i) world_->runFrame(FrameTime);
}

}  // namespace test
