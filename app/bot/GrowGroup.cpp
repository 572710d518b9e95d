#include "app/bot/GrowGroup.h"

#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"

namespace {

// Cell size of the lattice the clones stand in: a little more than a shape is wide.
constexpr float Cell = 1.05f;

}  // namespace

bool growGroup(eng::World& world, PlayerController& player, int size) {
  std::vector<BlendShape*> members;
  for (auto& ref : player.activeShapes())
    if (BlendShape* s = ref.get()) members.push_back(s);
  if (members.empty()) return false;
  eng::Vec3 centre(0);
  for (BlendShape* s : members) centre += s->object().position();
  centre /= static_cast<float>(members.size());
  using CellIx = std::array<int, 3>;
  float depthShift = 0.5f;
  int depthMin = -1;
  auto at = [&](const CellIx& c) { return centre + Cell * eng::Vec3(float(c[0]), float(c[1]), float(c[2]) + depthShift); };
  const eng::Vec3 half(Cell * 0.49f);
  auto& physics = eng::Physics::of(world);
  auto isFree = [&](const CellIx& c) { return physics.overlapBox(at(c), half, eng::Quat(1, 0, 0, 0)).empty(); };
  // Free of the course: nothing but shapes overlaps the cell.
  auto isCourse = [&](const CellIx& c) {
    for (eng::Collider* hit : physics.overlapBox(at(c), half, eng::Quat(1, 0, 0, 0)))
      if (!hit->object().getInParents<BlendShape>()) return false;
    return true;
  };
  if (!isCourse({0, 0, -1}) || !isCourse({0, 0, 0})) {
    depthShift = 0;
    depthMin = 0;
  }
  std::set<CellIx> seen;
  std::deque<CellIx> open;
  // The group's own cells are where the fill starts; they are taken by the members already.
  for (BlendShape* s : members) {
    eng::Vec3 d = (s->object().position() - centre) / Cell;
    CellIx c{int(std::lround(d.x)), int(std::lround(d.y)), d.z < 0 ? depthMin : 0};
    if (seen.insert(c).second) open.push_back(c);
  }
  // The fill keeps to the course's width where the group stands: the cells of the group's row
  // either side of it that are free of the course (a shape put above a ledge beside the shaft
  // would rest there).
  int left = 0, right = 0;
  while (left > -64 && isCourse({left - 1, 0, 0})) --left;
  while (right < 64 && isCourse({right + 1, 0, 0})) ++right;
  size_t seeds = open.size();
  size_t popped = 0;
  while (!open.empty() && player.activeShapesCount() < size && seen.size() < 100000) {
    CellIx c = open.front();
    open.pop_front();
    bool seed = popped++ < seeds;
    if (!seed) {
      if (!isFree(c)) continue;
      const eng::SceneObject& source = members[size_t(player.activeShapesCount()) % members.size()]->object();
      player.AddShape(world.clone(source, at(c), source.rotation())->get<BlendShape>());
    }
    const CellIx steps[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const CellIx& d : steps) {
      CellIx n{c[0] + d[0], c[1] + d[1], c[2] + d[2]};
      if (n[0] < left || n[0] > right || n[2] < depthMin || n[2] > 0) continue;
      if (seen.insert(n).second) open.push_back(n);
    }
  }
  return player.activeShapesCount() == size;
}
