/*
 * Works out a whole shake up front as a list of offsets, then plays it back by interpolating
 * between neighbours. The constructor draws the offsets from the caller's generator, begin()
 * records the resting value, and apply() adds the offset for the current progress to it. Both ends
 * of the list are zero, so progress 0 and 1 give the resting value.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Vec3 randomDirection(std::mt19937& random) {
  std::uniform_real_distribution<float> z(-1.0f, 1.0f), angle(0.0f, glm::two_pi<float>());
  // Drawing height and angle evenly spreads the directions evenly over the unit sphere.
  float h = z(random), a = angle(random), r = std::sqrt(std::max(0.0f, 1.0f - h * h));
  return {r * std::cos(a), r * std::sin(a), h};
}

/// The way back along `from`, turned about a random axis across it by up to `degrees`.
Vec3 turnBack(const Vec3& from, float degrees, std::mt19937& random) {
  Vec3 axis = glm::cross(from, randomDirection(random));
  // A random direction almost parallel to `from` leaves no usable axis, so cross with X or Y,
  // whichever is well away from it.
  if (glm::length(axis) < 1e-4f) axis = glm::cross(from, std::abs(from.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
  std::uniform_real_distribution<float> turn(-degrees, degrees);
  return glm::angleAxis(glm::radians(turn(random)), glm::normalize(axis)) * -from;
}
}  // namespace

ShakeTrack::ShakeTrack(SceneObject& object, ObjectVector which, float seconds, const Vec3& strength, int vibrato, float randomness,
                       bool fadeOut, std::mt19937& random)
    : object_(&object), which_(which) {
  int strokes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * seconds));
  float degrees = std::clamp(randomness, 0.0f, 180.0f);
  offsets_.reserve(static_cast<size_t>(strokes) + 1);
  offsets_.emplace_back(0.0f);
  Vec3 dir = randomDirection(random);
  for (int i = 1; i < strokes; ++i) {
    // With 5 strokes the inner offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
    float amount = fadeOut ? static_cast<float>(strokes - i) / static_cast<float>(strokes) : 1.0f;
    offsets_.push_back(dir * strength * amount);
    dir = turnBack(dir, degrees, random);
  }
  offsets_.emplace_back(0.0f);
}

bool ShakeTrack::begin() {
  SceneObject* o = object_.get();
  if (!o) return false;
  start_ = readVector(*o, which_);
  return true;
}

bool ShakeTrack::apply(float eased, float) {
  SceneObject* o = object_.get();
  if (!o) return false;
  size_t strokes = offsets_.size() - 1;
  float x = clamp01(eased) * static_cast<float>(strokes);
  // At progress 1 with 5 strokes x is 5; capping k at 4 keeps k + 1 inside the list and makes f 1,
  // which lands on the final zero.
  size_t k = std::min(static_cast<size_t>(x), strokes - 1);
  float f = x - static_cast<float>(k);
  writeVector(*o, which_, start_ + (offsets_[k] * (1.0f - f) + offsets_[k + 1] * f));
  return true;
}

}  // namespace eng
