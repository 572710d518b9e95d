/*
 * Gives each test its own world, scene and data folder, then steps that world by hand. SetUp has
 * to run first, because the helpers reach everything through world_. A tap runs two frames itself,
 * so callers need none for the press or release.
 */
#include "support/EngineFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/HookSpy.h"

#include <unistd.h>
#include <atomic>

namespace test {

void EngineFixture::SetUp() {
  static std::atomic<int> counter{0};
  // The process id separates parallel test processes and the counter separates fixtures within
  // one: the third in process 812 gets "morphfall-test-812-2".
  dataDir_ =
      std::filesystem::temp_directory_path() / ("morphfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir_);
  eng::Files::setPersistentDataFolder(dataDir_);
  HookSpy::journal().clear();
  world_ = std::make_unique<eng::World>();
  scene_ = world_->createScene("Test");
}

void EngineFixture::TearDown() {
  // The world goes before the journal and folder, so hooks run by its destruction leave nothing
  // behind.
  world_.reset();
  HookSpy::journal().clear();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineFixture::frames(int n) {
  for (int i = 0; i < n; ++i) world_->runFrame(FrameTime);
}

eng::SceneObject* EngineFixture::object(const std::string& name) {
  for (eng::Scene* s : world_->sceneList())
    for (eng::SceneObject* o : s->allObjects())
      if (o->name() == name) return o;
  ADD_FAILURE() << "no object named " << name;
  return nullptr;
}

void EngineFixture::tapAt(eng::SceneObject* o) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_NE(o, nullptr);
  auto* rt = o->get<eng::RectTransform>();
  ASSERT_NE(rt, nullptr) << o->name() << " has no rectangle";
  tapAt(rt->screenCentre());
}

void EngineFixture::tapAt(eng::Vec2 at) {
  world_->input().beginFrame();
  world_->input().setPointer(true, at);
  // Without a frame here, the release would overwrite the press before the world ran with it.
  frames(1);
  world_->input().beginFrame();
  world_->input().setPointer(false, at);
  frames(1);
}

}  // namespace test
