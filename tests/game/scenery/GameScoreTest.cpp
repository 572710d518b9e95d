/*
 * Checks that GameScore writes the game model's score, negative ones included, into the label
 * beside it.
 */
#include "game/scenery/GameScore.h"

#include "engine/ui/Text.h"
#include "game/scenery/BootFixture.h"

namespace scenery_test {
namespace {

using GameScoreTest = BootTest;

TEST_F(GameScoreTest, ShowsTheModelsScoreEveryFrame) {
  boot(R"(, {"name": "Score", "components": [{"type": "Text"}, {"type": "GameScore"}]})");
  auto* label = world_->find<GameScore>()->object().get<eng::Text>();
  // The scene text sets no Model, so the component got the game's own by itself.
  EXPECT_EQ(world_->find<GameScore>()->Model, model);
  model->SetScore(42);
  frames(1);
  EXPECT_EQ(label->text, "42");
  model->SetScore(-7);
  frames(1);
  EXPECT_EQ(label->text, "-7");
}

}  // namespace
}  // namespace scenery_test
