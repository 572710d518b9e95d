// The procedural meshes of Mesh::makeShape. Both forms of a morph are built on one topology (a cube
// whose faces are split into a grid, or a prism of rings and rays), so they have the same vertices
// and the blend shape is simply B minus A per vertex. Triangles wind so that cross(b - a, c - a)
// points outward.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

constexpr float Pi = 3.14159265358979f;

struct Vertex {
  Vec3 position;
  Vec3 normal;
};
/// Maps a point on the unit cube's surface (coordinates in -0.5..0.5) and its face normal to a
/// vertex of a form.
using Form = std::function<Vertex(const Vec3& cubePoint, const Vec3& faceNormal)>;

/// Adds an n by n grid of quads spanning centre ± u/2 ± v/2; cross(u, v) is its outward side.
void addGrid(Mesh& m, const Vec3& centre, const Vec3& u, const Vec3& v, int n) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  Vec3 normal = glm::normalize(glm::cross(u, v));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float s = static_cast<float>(i) / n, t = static_cast<float>(j) / n;
      m.positions.push_back(centre + u * (s - 0.5f) + v * (t - 0.5f));
      m.normals.push_back(normal);
      m.uvs.emplace_back(s, t);
    }
  auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
}

/// The unit cube, each face an n by n grid, faces not sharing vertices (hard edges).
std::shared_ptr<Mesh> cubeGrid(int n) {
  auto m = std::make_shared<Mesh>();
  const std::array<std::array<Vec3, 3>, 6> faces = {{
      {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
      {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
      {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
      {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
      {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
      {Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
  }};
  for (auto& f : faces) addGrid(*m, f[0] * 0.5f, f[1], f[2], n);
  return m;
}

/// Moves every vertex of a cube grid onto a form.
void applyForm(Mesh& m, const Form& form) {
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vertex v = form(m.positions[i], m.normals[i]);
    m.positions[i] = v.position;
    m.normals[i] = v.normal;
  }
}

Vec3 direction(const Vec3& p) {
  float len = glm::length(p);
  return len > 0 ? p / len : Vec3(0, 1, 0);
}

Vertex cubeForm(const Vec3& p, const Vec3& n) { return {p, n}; }

Vertex ballForm(const Vec3& p, const Vec3&) {
  Vec3 d = direction(p);
  return {d * 0.5f, d};
}

// A lens-like disc: an ellipsoid 1.5 across and 0.2 thick, lying flat.
Vertex discForm(const Vec3& p, const Vec3&) {
  const Vec3 radii(0.75f, 0.1f, 0.75f);
  Vec3 d = direction(p);
  return {d * radii, glm::normalize(d / radii)};
}

// Radius 0.5, 2 tall. The hemispheres are pushed apart smoothly near the equator so the grid
// rows there stretch into the straight wall instead of tearing.
Vertex capsuleForm(const Vec3& p, const Vec3&) {
  Vec3 d = direction(p);
  float lift = 0.5f * std::clamp(d.y / 0.2f, -1.0f, 1.0f);
  return {d * 0.5f + Vec3(0, lift, 0), d};
}

/// Distance from the centre to the outline of a five-pointed star (one tip up) along angle phi.
float starRadius(float phi) {
  constexpr int Corners = 10;
  constexpr float Outer = 0.6f, Inner = 0.25f;
  constexpr float Step = 2 * Pi / Corners;
  float rel = std::fmod(phi - Pi / 2, 2 * Pi);
  if (rel < 0) rel += 2 * Pi;
  int k = std::min(static_cast<int>(rel / Step), Corners - 1);
  float a0 = Pi / 2 + k * Step, a1 = a0 + Step;
  Vec2 p0 = Vec2(std::cos(a0), std::sin(a0)) * (k % 2 == 0 ? Outer : Inner);
  Vec2 p1 = Vec2(std::cos(a1), std::sin(a1)) * (k % 2 == 0 ? Inner : Outer);
  Vec2 d(std::cos(phi), std::sin(phi)), e = p1 - p0;
  auto cross2 = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  return cross2(p0, e) / cross2(d, e);
}

// A puffed five-pointed star facing the z axis, one tip up, 0.4 thick at the middle: every ring of
// the ball around the z axis is drawn out to a star outline, so the ball swells into the star
// that the slide icon shows rather than into a shape that reads differently edge on.
Vertex puffedStarForm(const Vec3& p, const Vec3&) {
  constexpr float HalfDepth = 0.2f;
  Vec3 d = direction(p);
  float ring = std::sqrt(std::max(0.0f, 1 - d.z * d.z));
  float phi = std::atan2(d.y, d.x);
  // A rounded outline between the star's tips (0.6) and notches (0.25), fading to round toward the
  // flat faces: the ball's grid does not follow rays, and sharp notches, or a star drawn into the
  // small rings round the axis, would fold its triangles over.
  float r = 0.425f + 0.175f * ring * ring * ring * std::cos(5 * (phi - Pi / 2));
  Vec3 pos(std::cos(phi) * r * ring, std::sin(phi) * r * ring, d.z * HalfDepth);
  return {pos, glm::normalize(Vec3(d.x / r, d.y / r, d.z / HalfDepth))};
}

/// Outline radius of the unit cube's square cross-section along angle phi.
float squareRadius(float phi) { return 0.5f / std::max(std::abs(std::cos(phi)), std::abs(std::sin(phi))); }

/// A prism along z: two caps made of rings and rays, and a wall of flat strips between rays.
/// Every vertex sits on a ray from the axis, and a map that only scales along rays cannot fold a
/// triangle over, whatever the outline; the 40 rays, 9 degrees apart, hit the square's corners
/// and the star's tips and notches exactly, so both outlines keep their sharp edges.
struct PrismForm {
  std::function<float(float)> outline;
  float halfDepth;
};

void buildPrism(Mesh& m, const PrismForm& form) {
  constexpr int Rays = 40, Rings = 6;
  auto ray = [](int k) { return 2 * Pi * static_cast<float>(k % Rays) / Rays; };
  auto at = [&](int ring, int k, float z) {
    float phi = ray(k), r = form.outline(phi) * static_cast<float>(ring) / Rings;
    return Vec3(std::cos(phi) * r, std::sin(phi) * r, z);
  };
  auto uvOf = [](const Vec3& p) { return Vec2(p.x + 0.5f, p.y + 0.5f); };
  for (float side : {1.0f, -1.0f}) {
    float z = side * form.halfDepth;
    uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.emplace_back(0, 0, z);
    for (int ring = 1; ring <= Rings; ++ring)
      for (int k = 0; k < Rays; ++k) m.positions.push_back(at(ring, k, z));
    m.normals.resize(m.positions.size(), Vec3(0, 0, side));
    for (size_t i = centre; i < m.positions.size(); ++i) m.uvs.push_back(uvOf(m.positions[i]));
    auto idx = [&](int ring, int k) { return ring == 0 ? centre : centre + 1 + static_cast<uint32_t>((ring - 1) * Rays + k % Rays); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
      if (side > 0) m.indices.insert(m.indices.end(), {a, b, c});
      else m.indices.insert(m.indices.end(), {a, c, b});
    };
    for (int k = 0; k < Rays; ++k) {
      tri(centre, idx(1, k), idx(1, k + 1));
      for (int ring = 1; ring < Rings; ++ring) {
        uint32_t a = idx(ring, k), b = idx(ring + 1, k), c = idx(ring + 1, k + 1), d = idx(ring, k + 1);
        tri(a, b, c);
        tri(a, c, d);
      }
    }
  }
  for (int k = 0; k < Rays; ++k) {
    Vec3 f0 = at(Rings, k, form.halfDepth), f1 = at(Rings, k + 1, form.halfDepth);
    Vec3 b0 = at(Rings, k, -form.halfDepth), b1 = at(Rings, k + 1, -form.halfDepth);
    Vec3 e = f1 - f0;
    // The outline runs counter-clockwise seen from +z, so outward is its right-hand side.
    Vec3 n = glm::normalize(Vec3(e.y, -e.x, 0));
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {f0, b0, b1, f1});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    float u0 = static_cast<float>(k) / Rays, u1 = static_cast<float>(k + 1) / Rays;
    m.uvs.insert(m.uvs.end(), {Vec2(u0, 1), Vec2(u0, 0), Vec2(u1, 0), Vec2(u1, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

std::shared_ptr<Mesh> prismMorph(const std::string& name, const PrismForm& a, const PrismForm& b) {
  auto m = std::make_shared<Mesh>();
  Mesh formB;
  buildPrism(*m, a);
  buildPrism(formB, b);
  Mesh::BlendShape shape;
  shape.name = name;
  for (size_t i = 0; i < m->positions.size(); ++i) {
    shape.positionDeltas.push_back(formB.positions[i] - m->positions[i]);
    shape.normalDeltas.push_back(formB.normals[i] - m->normals[i]);
  }
  m->blendShapes.push_back(std::move(shape));
  m->recalculateBounds();
  return m;
}

/// `smoothB`: form B's normals are taken from its triangles rather than from the form, for a form
/// whose surface turns faster than a formula for its normal follows.
std::shared_ptr<Mesh> morph(const std::string& name, const Form& a, const Form& b, bool smoothB = false) {
  constexpr int GridSize = 12;
  auto m = cubeGrid(GridSize);
  auto formB = m->copy();
  applyForm(*formB, b);
  if (smoothB) formB->recalculateNormals();
  applyForm(*m, a);

  Mesh::BlendShape shape;
  shape.name = name;
  for (size_t i = 0; i < m->positions.size(); ++i) {
    shape.positionDeltas.push_back(formB->positions[i] - m->positions[i]);
    shape.normalDeltas.push_back(formB->normals[i] - m->normals[i]);
  }
  m->blendShapes.push_back(std::move(shape));
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> cylinder() {
  constexpr int Segments = 24;
  constexpr float R = 0.5f, H = 1.0f;
  auto m = std::make_shared<Mesh>();
  auto ring = [](int i) {
    float a = 2 * Pi * static_cast<float>(i) / Segments;
    return Vec3(std::cos(a), 0, std::sin(a));
  };
  for (int i = 0; i <= Segments; ++i) {
    Vec3 d = ring(i);
    float u = static_cast<float>(i) / Segments;
    m->positions.push_back(d * R + Vec3(0, -H, 0));
    m->positions.push_back(d * R + Vec3(0, H, 0));
    m->normals.insert(m->normals.end(), {d, d});
    m->uvs.insert(m->uvs.end(), {Vec2(u, 0), Vec2(u, 1)});
  }
  for (uint32_t i = 0; i < Segments; ++i) {
    uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
    m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
  }
  for (float side : {1.0f, -1.0f}) {
    uint32_t centre = static_cast<uint32_t>(m->positions.size());
    Vec3 up(0, side, 0);
    m->positions.push_back(up * H);
    m->normals.push_back(up);
    m->uvs.emplace_back(0.5f, 0.5f);
    for (int i = 0; i <= Segments; ++i) {
      Vec3 d = ring(i);
      m->positions.push_back(d * R + up * H);
      m->normals.push_back(up);
      m->uvs.emplace_back(0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f);
    }
    for (uint32_t i = 0; i < Segments; ++i) {
      uint32_t p = centre + 1 + i, q = p + 1;
      if (side > 0) m->indices.insert(m->indices.end(), {centre, q, p});
      else m->indices.insert(m->indices.end(), {centre, p, q});
    }
  }
  m->recalculateBounds();
  return m;
}

// One blade, 1 tall, tapering from 0.1 wide to a point, facing -z.
std::shared_ptr<Mesh> grassBlade() {
  constexpr int Rows = 3;
  auto m = std::make_shared<Mesh>();
  for (int k = 0; k < Rows; ++k) {
    float h = static_cast<float>(k) / Rows, w = 0.1f * (1 - h);
    m->positions.insert(m->positions.end(), {Vec3(-w / 2, h, 0), Vec3(w / 2, h, 0)});
    m->uvs.insert(m->uvs.end(), {Vec2(0, h), Vec2(1, h)});
  }
  m->positions.emplace_back(0, 1, 0);
  m->uvs.emplace_back(0.5f, 1);
  m->normals.assign(m->positions.size(), Vec3(0, 0, -1));
  for (uint32_t k = 0; k + 1 < Rows; ++k) {
    uint32_t l0 = 2 * k, r0 = 2 * k + 1, l1 = 2 * k + 2, r1 = 2 * k + 3;
    m->indices.insert(m->indices.end(), {l0, l1, r1, l0, r1, r0});
  }
  uint32_t tip = 2 * Rows, l = tip - 2, r = tip - 1;
  m->indices.insert(m->indices.end(), {l, tip, r});
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> flat(const Vec3& u, const Vec3& v) {
  auto m = std::make_shared<Mesh>();
  addGrid(*m, Vec3(0), u, v, 1);
  m->recalculateBounds();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::makeMorph(std::string_view shape) {
  if (shape == "ballToDisc") return morph("ballToDisc", ballForm, discForm);
  if (shape == "ballToStar") return morph("ballToStar", ballForm, puffedStarForm, true);
  // A star prism 0.4 deep facing the z axis, one tip up.
  if (shape == "cubeToStar") return prismMorph("cubeToStar", {squareRadius, 0.5f}, {starRadius, 0.2f});
  if (shape == "capsuleToCube") return morph("capsuleToCube", capsuleForm, cubeForm);
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::makePrimitive(std::string_view shape) {
  if (shape == "cube" || shape == "sphere") {
    auto m = cubeGrid(shape == "cube" ? 1 : 12);
    if (shape == "sphere") applyForm(*m, ballForm);
    m->recalculateBounds();
    return m;
  }
  if (shape == "plane") return flat(Vec3(10, 0, 0), Vec3(0, 0, -10));
  if (shape == "quad") return flat(Vec3(-1, 0, 0), Vec3(0, 1, 0));
  if (shape == "cylinder") return cylinder();
  if (shape == "grassBlade") return grassBlade();
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::makeShape(std::string_view shape) {
  if (auto m = makeMorph(shape)) return m;
  return makePrimitive(shape);
}

std::vector<std::string> Mesh::shapeNames() {
  return {"ballToDisc", "ballToStar", "cubeToStar", "capsuleToCube", "cube", "sphere", "plane", "quad", "cylinder", "grassBlade"};
}

}  // namespace eng
