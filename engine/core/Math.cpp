/*
 * Blends colours, converts them to and from hex text, and builds rotations and transforms on top
 * of glm, keeping no state between calls. eulerDegrees and toEulerDegrees must agree on the order
 * y * x * z, because the second reads its angles out of the matrix that this order produces.
 */
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {

// t is not clamped here: values outside 0..1 extrapolate.
Color Color::lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::parseHex(std::string_view text, Color& out) {
  // Seven characters are '#' and three pairs of digits, nine are '#' and four pairs.
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  // Alpha starts at 255, so a six-digit colour comes out opaque.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      // out is written only after the whole text has parsed, so a failure leaves it untouched.
      if (d < 0) return false;
      // "80" gives 8 * 16 + 0 = 128, about 0.502 once divided by 255.
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

std::string Color::toHex(bool withAlpha) const {
  auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  if (withAlpha) return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
  return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

Quat eulerDegrees(const Vec3& d) {
  Vec3 r = glm::radians(d);
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  // z is applied first, so it stands rightmost.
  return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& q) {
  Mat4 m = glm::mat4_cast(q);
  // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x).
  float sx = -m[2][1];
  // Rounding can carry the value just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // With x near 90 or -90 degrees (0.9999 is about 89.2), y and z turn about the same line and
  // only their combination can be read. z is then set to 0 and y takes the whole turn.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat slerpClamped(const Quat& from, const Quat& to, float t) { return glm::slerp(from, to, clamp01(t)); }

Mat4 trsMatrix(const Vec3& p, const Quat& r, const Vec3& s) {
  // The same numbers as translate * rotate * scale, without the two full matrix products: the
  // rotation's columns scaled, and the position.
  glm::mat3 m = glm::mat3_cast(r);
  return Mat4(Vec4(m[0] * s.x, 0.0f), Vec4(m[1] * s.y, 0.0f), Vec4(m[2] * s.z, 0.0f), Vec4(p, 1.0f));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = glm::length(forward) > 0 ? glm::normalize(forward) : Vec3(0, 0, 1);
  Vec3 r = glm::cross(up, f);
  // An up direction parallel to forward gives no sideways axis; z stands in for up, as when
  // looking straight up with y as up.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::quat_cast(m);
}

}  // namespace eng
