/*
 * Simulates one burst of particles at a time. play only marks a burst as pending; the next onFrame
 * throws it through emit, and later frames age and move it through advance until no particle is
 * left. submit hands the live particles to the backend without changing them.
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace eng {

const TypeInfo& ParticleEffect::staticType() {
  static const TypeInfo& t = describe<ParticleEffect>("ParticleEffect")
                                 .base<Renderer>()
                                 .field<&ParticleEffect::count>()
                                 .field<&ParticleEffect::color>()
                                 .field<&ParticleEffect::fadeOut>()
                                 .field<&ParticleEffect::speed>()
                                 .field<&ParticleEffect::spread>()
                                 .field<&ParticleEffect::lifetime>()
                                 .field<&ParticleEffect::gravity>()
                                 .field<&ParticleEffect::size>()
                                 .field<&ParticleEffect::playOnCreate>()
                                 .field<&ParticleEffect::destroyWhenDone>()
                                 .done();
  return t;
}

void ParticleEffect::onCreated() {
  if (playOnCreate) play();
}

void ParticleEffect::play() {
  particles_.clear();
  pending_ = true;
}

void ParticleEffect::stop() {
  particles_.clear();
  pending_ = false;
}

void ParticleEffect::onFrame() {
  // Taken before the update, so the object is destroyed only in the frame where a burst runs out.
  // An effect already ended by stop is left alone; with count 0 the burst ends in the frame that
  // throws it.
  bool wasPlaying = isPlaying();
  if (pending_) emit();
  else advance(Time::frameTime());
  if (wasPlaying && !isPlaying() && destroyWhenDone) world().destroy(&object());
}

void ParticleEffect::emit() {
  pending_ = false;
  // A generator of its own: effects must not shift the shared random source the game reseeds
  // for reproducible placement. Seeded by creation order, so a run replays the same bursts.
  if (!seeded_) random_.seed(static_cast<uint32_t>(creationSequence()));
  seeded_ = true;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A spread of 180 gives cosMax -1, so cosTheta covers -1 to 1, the full sphere; 0 gives cosMax 1
  // and every particle flies straight along the object's up.
  const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  const Vec3 origin = object().position();
  const Quat turn = object().rotation();
  for (int32_t i = 0; i < count; ++i) {
    // Uniform over the spherical cap around +y: cos(theta) uniform in [cosMax, 1].
    float cosTheta = 1 - unit(random_) * (1 - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = unit(random_) * 2 * 3.14159265f;
    Vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    Particle p;
    p.position = origin;
    p.velocity = turn * dir * speed;
    p.lifetime = lifetime;
    p.color = color;
    p.size = size;
    particles_.push_back(p);
  }
}

void ParticleEffect::advance(float dt) {
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    // Expired particles leave before the fade divides by lifetime, so a lifetime of 0 never
    // reaches that division.
    if (p.age >= p.lifetime) return true;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    // Worked from the effect's alpha, not the particle's, so the fade does not compound: at age
    // 0.75 of lifetime 1, a quarter of color.a is left.
    if (fadeOut) p.color.a = color.a * (1 - p.age / p.lifetime);
    return false;
  });
}

void ParticleEffect::submit(RenderBackend& backend) const {
  if (!particles_.empty()) backend.drawParticles({particles_, material.get()});
}

}  // namespace eng
