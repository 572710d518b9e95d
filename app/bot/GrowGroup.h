#pragma once

namespace eng {
class World;
}
class PlayerController;

/// Grows the group to `size` with copies of its own shapes, each joining the player as a gate's
/// clone does. The copies stand in free cells of a lattice around the group, filled outward from
/// the group's own cells (breadth first), so that they stay inside the course: a cell is free when
/// no collider overlaps it, and the course's walls stop the fill. The courses are laid out in the
/// x-y plane: the lattice is one cell deep, or two where the course is deep enough for two.
/// The level-play benchmark and the program's --group option grow the group this way. False when
/// the group has no shape or the course has no room for `size`.
bool growGroup(eng::World& world, PlayerController& player, int size);
