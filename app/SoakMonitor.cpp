#include "app/SoakMonitor.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <malloc.h>
#endif
#include <map>

namespace {
#ifdef __EMSCRIPTEN__
// A page has no process figures to read; what the program's heap holds is what can grow.
constexpr const char* MemoryName = "heap in use";
size_t residentKb() { return size_t(mallinfo().uordblks) / 1024; }
#else
constexpr const char* MemoryName = "resident";
size_t residentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      size_t kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}
#endif
// Levels played before the baseline is taken: caches, glyphs and pools fill during the first ones.
constexpr size_t WarmUp = 3;
}  // namespace

SoakMonitor::SoakMonitor() {
  sink_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Error) {
      ++errors_;
      // The text is a string_view with no promised terminator, hence the explicit length.
      std::fprintf(stderr, "soak: error logged: %.*s\n", static_cast<int>(text.size()), text.data());
    }
  });
}

// The sink captured this object's address, so it must be gone before the object is.
SoakMonitor::~SoakMonitor() { eng::Log::removeSink(sink_); }

void SoakMonitor::afterFrame(eng::World& world) {
  auto* controller = world.find<GameController>();
  if (!controller || !controller->GameModel()) return;
  int state = static_cast<int>(controller->GameModel()->State);
  if (state != lastState_) {
    lastState_ = state;
    // What the start menu ends in its first frames (effects of the level before) is destroyed at
    // the end of those frames; the count is taken after them, whatever the bot pressed meanwhile.
    if (controller->GameModel()->State == GameState::StartMenu) framesToSample_ = 2;
  }
  if (framesToSample_ < 0 || framesToSample_-- > 0) return;
  auto* loader = world.find<HyperLoader>();
  int scene = loader && loader->CurrentLevel() ? loader->CurrentLevel()->ix : -1;
  Sample s{scene, world.liveObjectCount(), world.liveComponentCount(), residentKb()};
  samples_.push_back(s);
  std::printf("soak: start menu %zu (scene %d): objects %zu, components %zu, %s %zu KB\n", samples_.size(), s.scene, s.objects,
              s.components, MemoryName, s.residentKb);
}

bool SoakMonitor::report() const {
  bool ok = errors_ == 0;
  std::map<int, Sample> firstVisit;
  bool countsBack = true;
  for (const Sample& s : samples_) {
    auto [it, fresh] = firstVisit.emplace(s.scene, s);
    if (!fresh && (s.objects != it->second.objects || s.components != it->second.components)) {
      if (countsBack)
        std::printf("soak: scene %d came back with %zu objects and %zu components, first %zu and %zu\n", s.scene, s.objects,
                    s.components, it->second.objects, it->second.components);
      countsBack = false;
    }
  }
  if (samples_.size() > WarmUp + 1) {
    const Sample& base = samples_[WarmUp];
    const Sample& last = samples_.back();
    size_t peak = 0;
    for (const Sample& s : samples_) peak = std::max(peak, s.residentKb);
    bool memoryFlat = last.residentKb <= base.residentKb + base.residentKb / 4 + 8192;
    std::printf("soak: %zu start menus; %s %zu KB after the warm-up, %zu KB at the end, %zu KB peak\n", samples_.size(), MemoryName,
                base.residentKb, last.residentKb, peak);
    if (!memoryFlat) std::printf("soak: %s memory grew after the warm-up\n", MemoryName);
    ok = ok && memoryFlat;
  }
  ok = ok && countsBack;
  std::printf("soak: %d error line(s) logged; %s\n", errors_, ok ? "ok" : "FAILED");
  return ok;
}
