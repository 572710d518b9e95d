#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

/// A burst of particles thrown from the object's position, pulled down by gravity and gone after
/// their lifetime; simulated on the CPU each frame, drawn as camera-facing squares. Effects are
/// templates: a clone plays by itself (playOnCreate) where it is placed.
class ParticleEffect : public Renderer {
 public:
  ENG_REFLECTED();

  void submit(RenderBackend& backend) const override;

  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    /// Seconds since it was thrown, and how long it lives.
    float age = 0;
    float lifetime = 1;
    Color color;
    /// World units across.
    float size = 0.1f;
  };

  /// Particles per burst.
  int32_t count = 20;
  Color color{1, 1, 1, 1};
  /// The alpha falls to 0 over each particle's life.
  bool fadeOut = true;
  /// Units per second at launch.
  float speed = 3;
  /// Half-angle in degrees of the cone of launch directions around the object's up; 180 throws
  /// in every direction.
  float spread = 180;
  /// Seconds.
  float lifetime = 1;
  /// Downward acceleration, units per second squared.
  float gravity = 9.8f;
  float size = 0.1f;
  bool playOnCreate = true;
  /// Destroys the effect's object once the burst is over.
  bool destroyWhenDone = false;

  /// Starts a new burst (dropping the particles of the last one); it is thrown at the next frame
  /// from wherever the object stands then, so a clone can be placed after it was made.
  void play();
  void stop();
  /// A burst is waiting to be thrown or has particles alive.
  bool isPlaying() const { return pending_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void onCreated() override;
  void onFrame() override;

 private:
  void emit();
  void advance(float dt);
  std::vector<Particle> particles_;
  bool pending_ = false;
  bool seeded_ = false;
  std::mt19937 random_;
};

}  // namespace eng
