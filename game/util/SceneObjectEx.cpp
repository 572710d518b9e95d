/*
 * Reads and edits scene objects through their transforms and measures the world box they fill.
 * GetBounds starts from a single point and only grows it, passing mesh and collider boxes through
 * Box::growLocal and line points through Box::grow. The axis setters share two helpers that read
 * the whole vector, replace one component and write it back. Nothing is cached here, so a result
 * describes the object only at the time of the call.
 */
#include "game/util/SceneObjectEx.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

void SceneObjectEx::Destroy(eng::SceneObject& go) { eng::world().destroy(&go); }

namespace {
struct Box {
  eng::Vec3 lo, hi;
  void grow(const eng::Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  /// The corners of a box in an object's space, as world points.
  void growLocal(const eng::Bounds& local, const eng::SceneObject& o) {
    eng::Vec3 a = local.min(), b = local.max();
    // Bits 0, 1 and 2 of i choose the max side on x, y and z, so i = 5 gives (b.x, a.y, b.z). All
    // eight corners are needed because under rotation any of them can become a world extreme.
    for (int i = 0; i < 8; ++i) grow(o.transformPoint(eng::Vec3(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z)));
  }
};
}  // namespace

eng::Bounds SceneObjectEx::GetBounds(const eng::SceneObject& g) {
  // Starting at the object's position keeps the world origin out of the result; with nothing
  // active to enclose, the box stays a zero-size point there.
  Box box{g.position(), g.position()};
  for (eng::Renderer* r : g.getAllInChildren<eng::Renderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    // Skinned meshes count with their rest-pose box: the blend shapes move within it in practice.
    const eng::Mesh* mesh = nullptr;
    if (auto* m = dynamic_cast<eng::MeshRenderer*>(r)) mesh = m->mesh.get();
    else if (auto* s = dynamic_cast<eng::SkinnedMeshRenderer*>(r)) mesh = s->mesh.get();
    // Null for other renderer kinds and for renderers with no mesh assigned; neither adds a box
    // here.
    if (mesh) box.growLocal(mesh->bounds(), r->object());
    if (auto* line = dynamic_cast<eng::LineRenderer*>(r)) {
      // The margin applies on every axis whatever the line's direction: width 0.2 extends each
      // point by 0.1 both ways.
      eng::Vec3 half(line->width * 0.5f);
      for (const eng::Vec3& p : line->worldPoints()) {
        box.grow(p - half);
        box.grow(p + half);
      }
    }
  }
  for (eng::Collider* c : g.getAllInChildren<eng::Collider>())
    if (c->isActiveAndEnabled()) box.growLocal(c->localBounds(), c->object());
  return eng::Bounds::fromMinMax(box.lo, box.hi);
}

namespace {
// axis indexes the vector directly, so it must be 0, 1 or 2.
void setPositionAxis(eng::SceneObject& g, int axis, float value) {
  eng::Vec3 p = g.position();
  p[axis] = value;
  g.setPosition(p);
}
void setScaleAxis(eng::SceneObject& g, int axis, float value) {
  eng::Vec3 s = g.localScale();
  s[axis] = value;
  g.setLocalScale(s);
}
}  // namespace

float SceneObjectEx::x(const eng::SceneObject& g) { return g.position().x; }
float SceneObjectEx::y(const eng::SceneObject& g) { return g.position().y; }
float SceneObjectEx::z(const eng::SceneObject& g) { return g.position().z; }
void SceneObjectEx::x(eng::SceneObject& g, float value) { setPositionAxis(g, 0, value); }
void SceneObjectEx::y(eng::SceneObject& g, float value) { setPositionAxis(g, 1, value); }
void SceneObjectEx::z(eng::SceneObject& g, float value) { setPositionAxis(g, 2, value); }

float SceneObjectEx::lsx(const eng::SceneObject& g) { return g.localScale().x; }
float SceneObjectEx::lsy(const eng::SceneObject& g) { return g.localScale().y; }
float SceneObjectEx::lsz(const eng::SceneObject& g) { return g.localScale().z; }
void SceneObjectEx::lsx(eng::SceneObject& g, float value) { setScaleAxis(g, 0, value); }
void SceneObjectEx::lsy(eng::SceneObject& g, float value) { setScaleAxis(g, 1, value); }
void SceneObjectEx::lsz(eng::SceneObject& g, float value) { setScaleAxis(g, 2, value); }

float SceneObjectEx::Distance(const eng::Component& a, const eng::Component& b) {
  return glm::distance(a.object().position(), b.object().position());
}
