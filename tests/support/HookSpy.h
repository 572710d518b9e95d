#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSystem.h"

namespace test {

/// Writes every engine hook it receives into one shared journal as "<label> <hook>", so a test can
/// compare the whole order of events across components, systems and routines.
class HookSpy : public eng::Component {
 public:
  ENG_REFLECTED();
  /// The label comes first: add<HookSpy>("A") already runs the created hook.
  explicit HookSpy(std::string name = "spy") : label(std::move(name)) {}

  /// The shared journal; cleared by every EngineFixture.
  static std::vector<std::string>& journal();
  static void note(const std::string& line) { journal().push_back(line); }
  /// The journal so far, cleared.
  static std::vector<std::string> take();
  /// Registers the spy types, so scene and template files can name them.
  static void registerTypes();

  std::string label = "spy";
  /// Called after each hook is noted, with the hook's name (test-specific behaviour).
  std::function<void(const std::string& hook)> action;

  void onCreated() override { hook("created"); }
  void onEnabled() override { hook("enabled"); }
  void onDisabled() override { hook("disabled"); }
  void onBeforeFirstFrame() override { hook("before-first-frame"); }
  void onPhysicsStep() override { hook("physics"); }
  void onFrame() override { hook("frame"); }
  void onAfterFrame() override { hook("after-frame"); }
  void onDestroyed() override { hook("destroyed"); }
  void onFocusChanged(bool focused) override { hook(focused ? "focus-gained" : "focus-lost"); }
  void onQuit() override { hook("quit"); }

 private:
  void hook(const std::string& name);
};

/// A spy that runs before the default order.
class EarlySpy : public HookSpy {
 public:
  using HookSpy::HookSpy;
  ENG_REFLECTED();
};

/// A spy that runs after the default order.
class LateSpy : public HookSpy {
 public:
  using HookSpy::HookSpy;
  ENG_REFLECTED();
};

/// A world system that notes its ticks in the spy journal.
class SystemSpy : public eng::WorldSystem {
 public:
  void physicsStep(float) override { HookSpy::note("system physics"); }
  void frame(float) override { HookSpy::note("system frame"); }
  void afterFrame() override { HookSpy::note("system after-frame"); }
  void render() override { HookSpy::note("system render"); }
  void objectDestroyed(eng::Object& o) override { destroyed.push_back(&o); }
  std::vector<eng::Object*> destroyed;
};

}  // namespace test
