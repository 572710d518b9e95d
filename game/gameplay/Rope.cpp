#include "game/gameplay/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/render/LineRenderer.h"

namespace {

const eng::Vec3 Down(0, -1, 0);

/// Unit direction from a to b; the zero vector when they coincide, so a point that lands on its
/// neighbour stays there instead of turning into NaN.
eng::Vec3 direction(const eng::Vec3& from, const eng::Vec3& to) {
  eng::Vec3 d = to - from;
  float length = glm::length(d);
  return length > 0 ? d / length : eng::Vec3(0);
}

}  // namespace

const eng::TypeInfo& Rope::staticType() {
  static const eng::TypeInfo& t = eng::describe<Rope>("Rope")
                                      .base<eng::Component>()
                                      .field<&Rope::Length>()
                                      .field<&Rope::Offset>()
                                      .field<&Rope::Gravity>()
                                      .field<&Rope::points>()
                                      .hidden<&Rope::lineRenderer>()
                                      .done();
  return t;
}

void Rope::onCreated() {
  // Authored values below the minimum are raised to it, as the designers' tools always did; an
  // Offset of 0 would otherwise ask for endless points.
  Length = std::max(Length, MinValue);
  Offset = std::max(Offset, MinValue);
  Gravity = std::max(Gravity, MinValue);
  lineRenderer = object().get<eng::LineRenderer>();
  if (!lineRenderer) {
    eng::Log::errorf("Rope on '{}' has no line renderer on its object; the rope is not drawn", object().name());
    return;
  }
  points.push_back(object().position());
}

float Rope::spacing() const {
  // Code may lower Offset after creation; the minimum keeps the count finite, and the points are
  // spaced by the same value they were counted with, so the drawn rope keeps its length.
  return std::max(Offset, MinValue);
}

void Rope::matchPointCount() {
  const float spacing = this->spacing();
  size_t target = static_cast<size_t>(std::max(1.0f, std::ceil(Length / spacing)));
  if (points.size() > target) {
    points.resize(target);
  } else if (points.size() < target) {
    // Every new point starts at one place below the old end; the passes spread them out.
    eng::Vec3 start = points.back() + Down * spacing;
    points.resize(target, start);
  }
}

void Rope::onFrame() {
  eng::LineRenderer* line = lineRenderer.get();
  if (!line || points.empty()) return;
  matchPointCount();
  line->setPointCount(static_cast<int>(points.size()));
  points[0] = object().position();
  const float pull = Gravity * eng::Time::frameTime();
  const float spacing = this->spacing();
  for (size_t i = 1; i < points.size(); ++i) {
    eng::Vec3 pulled = points[i] + Down * pull;
    points[i] = points[i - 1] + direction(points[i - 1], pulled) * spacing;
  }
  for (size_t i = points.size() - 1; i-- > 1;) points[i] = points[i + 1] + direction(points[i + 1], points[i]) * spacing;
  line->setPoints(points);
}
