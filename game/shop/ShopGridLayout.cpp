/*
 * Computes each cell's position from the child's index alone and writes it to the child's
 * rectangle. Arrange first collects the children that can be placed, then derives column and row
 * by division. It keeps no state between calls, so added or removed children fall into place the
 * next time it runs.
 */
#include "game/shop/ShopGridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/RectTransform.h"

const eng::TypeInfo& ShopGridLayout::staticType() {
  static const eng::TypeInfo& t = eng::describe<ShopGridLayout>("ShopGridLayout")
                                      .base<eng::Component>()
                                      .field<&ShopGridLayout::columns>()
                                      .field<&ShopGridLayout::rows>()
                                      .field<&ShopGridLayout::cellSize>()
                                      .field<&ShopGridLayout::spacing>()
                                      .field<&ShopGridLayout::centreRows>()
                                      .method<&ShopGridLayout::Arrange>()
                                      .done();
  return t;
}

void ShopGridLayout::Arrange() {
  // At least one column, since the index is divided by this below.
  const int32_t cols = std::max(columns, 1);
  const int32_t lines = std::max(rows, 1);
  const eng::Vec2 step = cellSize + spacing;
  const float blockHeight = static_cast<float>(lines) * cellSize.y + static_cast<float>(lines - 1) * spacing.y;
  eng::SceneObject& self = object();
  std::vector<eng::RectTransform*> cells;
  for (size_t i = 0; i < self.childCount(); ++i)
    if (auto* rt = self.child(i)->get<eng::RectTransform>()) cells.push_back(rt);
  const int32_t count = static_cast<int32_t>(cells.size());
  for (int32_t i = 0; i < count; ++i) {
    int32_t col = i % cols;
    int32_t row = i / cols;
    // With 3 columns and 5 children, row 1 holds min(3, 5 - 3) = 2. At the default sizes that row
    // is 600 wide, so its centres lie at -160 and 160.
    int32_t inRow = centreRows ? std::min(cols, count - row * cols) : cols;
    float rowWidth = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
    eng::RectTransform* rt = cells[static_cast<size_t>(i)];
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    // Offsets run from the parent's centre to the cell's centre. With 2 rows of 280 and a spacing
    // of 40 the block is 600 high, so the rows sit at 160 and -160. Children beyond the last row
    // are still placed, below the block: row 2 at -480.
    rt->anchoredPosition = {-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(col) * step.x,
                            blockHeight / 2 - cellSize.y / 2 - static_cast<float>(row) * step.y};
  }
}
