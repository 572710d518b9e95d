#pragma once
// The maths vocabulary of the engine and the game: vectors, quaternions and matrices.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>
#include <string_view>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour; components may exceed 1 for high dynamic range values.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static Color lerp(const Color& a, const Color& b, float t);
  /// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
  static bool parseHex(std::string_view text, Color& out);
  /// "#RRGGBB" (or with alpha when it is not 1), clamped to 0..1 per channel.
  std::string toHex(bool withAlpha = false) const;
};

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat eulerDegrees(const Vec3& degrees);
/// The inverse of eulerDegrees, in degrees, each angle in 0..360.
Vec3 toEulerDegrees(const Quat& q);
/// Spherical interpolation with t clamped to 0..1.
Quat slerpClamped(const Quat& from, const Quat& to, float t);
/// Translation, rotation and scale as one matrix.
Mat4 trsMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale);
/// The rotation that looks along forward with the given up direction.
Quat lookRotation(const Vec3& forward, const Vec3& up);

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace eng
