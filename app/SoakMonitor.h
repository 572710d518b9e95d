#pragma once
#include <cstddef>
#include <vector>

namespace eng {
class World;
}

/// Watches a long run for leaks: at every start menu it notes the level scene, the live objects,
/// components and resident memory. Each visit of a level scene must find the same counts as its
/// first visit, and memory must stay flat after the warm-up. It also counts logged errors.
class SoakMonitor {
 public:
  SoakMonitor();
  ~SoakMonitor();
  /// Call once per frame; samples when the game has just entered its start menu.
  void afterFrame(eng::World& world);
  /// Prints the verdict; false when something leaked or an error was logged.
  bool report() const;

 private:
  struct Sample {
    int scene;
    size_t objects;
    size_t components;
    size_t residentKb;
  };
  std::vector<Sample> samples_;
  int lastState_ = -1;
  int framesToSample_ = -1;
  int errors_ = 0;
  int sink_ = 0;
};
