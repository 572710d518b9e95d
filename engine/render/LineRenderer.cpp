/*
 * Keeps a list of points and hands it to the backend as one line in world space. In world-space
 * mode the stored points go out as they are; otherwise submit() transforms each by the object's
 * current pose on every call, so the line follows its object without the points being edited.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/render/RenderBackend.h"

namespace eng {

const TypeInfo& LineRenderer::staticType() {
  static const TypeInfo& t = describe<LineRenderer>("LineRenderer")
                                 .base<Renderer>()
                                 .field<&LineRenderer::points>()
                                 .field<&LineRenderer::width>()
                                 .field<&LineRenderer::color>()
                                 .field<&LineRenderer::useWorldSpace>()
                                 .done();
  return t;
}

// A negative count empties the list, as 0 does.
void LineRenderer::setPointCount(int count) { points.resize(count > 0 ? static_cast<size_t>(count) : 0, Vec3(0)); }

void LineRenderer::setPoint(int index, const Vec3& p) {
  if (index >= 0 && static_cast<size_t>(index) < points.size()) points[static_cast<size_t>(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points;
  // The caller gets a list of its own, so drawn_ is not touched here.
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back(object().transformPoint(p));
  return out;
}

void LineRenderer::submit(RenderBackend& backend) const {
  // A single point has no segment to draw.
  if (points.size() < 2) return;
  if (useWorldSpace) {
    backend.drawLines({points, width, color, material.get()});
    return;
  }
  // Kept between frames: a line in its object's space costs no allocation per frame.
  drawn_.clear();
  for (const Vec3& p : points) drawn_.push_back(object().transformPoint(p));
  backend.drawLines({drawn_, width, color, material.get()});
}

}  // namespace eng
