/*
 * Checks where the shop's grid puts its cells, with round sizes so that each expected position can
 * be worked out by hand.
 */
#include "game/shop/ShopGridLayout.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class ShopGridLayoutTest : public test::EngineFixture {
 protected:
  // Builds a grid, runs one frame so the layout does its work, and returns the cell positions in
  // child order. The column count is left at its default.
  std::vector<eng::Vec2> layout(int children, bool centreRows) {
    eng::SceneObject* grid = world_->createObject("Grid");
    grid->add<eng::RectTransform>();
    auto* layout = grid->add<ShopGridLayout>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->centreRows = centreRows;
    for (int i = 0; i < children; ++i) world_->createObject("Cell", grid)->add<eng::RectTransform>();
    frames(1);
    std::vector<eng::Vec2> out;
    for (size_t i = 0; i < grid->childCount(); ++i) {
      auto* rt = grid->child(i)->get<eng::RectTransform>();
      // The cells were added without a size, so this shows that the layout sets it.
      EXPECT_EQ(rt->sizeDelta, eng::Vec2(100, 50));
      out.push_back(rt->anchoredPosition);
    }
    return out;
  }
};

TEST_F(ShopGridLayoutTest, FillsTheCentredGridRowByRowFromTheTopLeft) {
  // Three columns of 100 with 10 between: centres at -110, 0, 110; two rows of 50 with 20 between.
  EXPECT_EQ(layout(4, false), (std::vector<eng::Vec2>{{-110, 35}, {0, 35}, {110, 35}, {-110, -35}}));
}

// Four cells leave one in the second row. It moves from x = -110 to 0, while the full first row
// stays put.
TEST_F(ShopGridLayoutTest, CentredRowsCentreOnTheChildrenTheyHold) {
  EXPECT_EQ(layout(4, true), (std::vector<eng::Vec2>{{-110, 35}, {0, 35}, {110, 35}, {0, -35}}));
}

}  // namespace
