#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Lays out the children of its object in a fixed grid centred in its rectangle, row by row from
/// the top left: the item pictures of a shop page, or the row of page dots. The tab adds children
/// as it builds its pages, so the grid is laid out again every frame.
class ShopGridLayout : public eng::Component {
 public:
  ENG_REFLECTED();

  int32_t columns = 3;
  int32_t rows = 2;
  /// Canvas units of one cell; every child is given this size.
  eng::Vec2 cellSize{280, 280};
  /// Canvas units between neighbouring cells.
  eng::Vec2 spacing{40, 40};
  /// Centres each row on the children it holds (a row of dots) instead of filling from the left.
  bool centreRows = false;

  void onFrame() override { Arrange(); }
  /// Places every child now.
  void Arrange();
};
