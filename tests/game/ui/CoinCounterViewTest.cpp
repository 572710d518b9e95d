/*
 * Checks when the coin counter is on screen and what it draws as the model's money changes. SetUp
 * boots a canvas with just the counter and its text, and the tests move the game on through the
 * controller. The text is read straight after each change with no frame run, so the counter has to
 * redraw on the change itself.
 */
#include "game/ui/CoinCounterView.h"

#include "ScreensFixture.h"

namespace {

const char* Counter = R"([
  {"name": "Coins", "components": [{"type": "CoinCounterView", "Text": {"ref": "coins", "component": "Text"}}],
   "children": [{"name": "CoinsContent", "children": [
     {"name": "CoinsText", "id": "coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}
])";

class CoinCounterViewTest : public test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    boot(Counter);
    view = find<CoinCounterView>();
    text = object("CoinsText")->get<eng::Text>();
  }
  CoinCounterView* view = nullptr;
  eng::Text* text = nullptr;
};

TEST_F(CoinCounterViewTest, VisibleInTheLevelAndTheShopOnly) {
  EXPECT_FALSE(view->IsVisible()) << "start menu";
  controller->BeginGame();
  EXPECT_TRUE(view->IsVisible());
  controller->FinishLevel(true);
  EXPECT_FALSE(view->IsVisible()) << "level-end screen";
  controller->NextLevel(false);
  runUntil(GameState::StartMenu);
  controller->Shop();
  EXPECT_TRUE(view->IsVisible());
}

TEST_F(CoinCounterViewTest, ShowsTheCoinsHeldInShortForm) {
  model->AddMoney(12345);
  controller->BeginGame();
  EXPECT_EQ(text->text, "12K") << "drawn on show";

  // Removing 2355 leaves 9990, which is written out in full where 12345 was shortened.
  model->RemoveMoney(12345 - 9990);
  EXPECT_EQ(text->text, "9,990");
  // A platform banks its coins at once and counts them for the level as well: they are held once.
  controller->AddLevelMoney(8);
  // 9990 + 8; counting the level's coins on top would give 10006.
  EXPECT_EQ(model->Money, 9998);
  EXPECT_EQ(model->LevelMoney, 8);
  EXPECT_EQ(text->text, "9,998");
  controller->Shop();
  EXPECT_EQ(text->text, "9,998") << "what the shop spends from";
}

}  // namespace
