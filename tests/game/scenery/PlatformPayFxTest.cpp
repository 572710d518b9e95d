/*
 * Plays a finish platform's payout from end to end: a shape lands, the platform pays and goes, a
 * popup shows the sum, and coins fly to the counter on the HUD. SetUp builds the HUD, the camera
 * and the inactive templates, and the test adds the platform and the shape. A second test covers
 * the step from a world point to a screen point that decides where things show.
 */
#include "game/scenery/PlatformPayFx.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/FinishLineFixture.h"
#include "game/scenery/CoinFlight.h"
#include "game/scenery/DamagePopup.h"

namespace gameplay_test {
namespace {

// A finish platform with its payout effect, a popup template, a camera and a HUD whose coin
// counter the coins fly to: what a level and the boot scene put together.
class PlatformPayFxTest : public FinishLineTest {
 protected:
  void SetUp() override {
    FinishLineTest::SetUp();
    eng::SceneObject* cam = world_->createObject("Camera");
    cam->setPosition({0, 0, -10});
    cam->add<eng::Camera>()->isMain = true;

    eng::SceneObject* hud = world_->createObject("HUD");
    hud->add<eng::Canvas>();
    hud->add<eng::RectTransform>();
    eng::SceneObject* counter = world_->createObject("Counter", hud);
    auto* counterRect = counter->add<eng::RectTransform>();
    // Anchored to the corner at (1, 1) and set 100 units in from it on both axes.
    counterRect->anchorMin = counterRect->anchorMax = {1, 1};
    counterRect->anchoredPosition = {-100, -100};
    coin = world_->createObject("Coin");
    // A template: the flight makes copies of it, and it stays inactive itself.
    coin->setActive(false);
    coin->add<eng::RectTransform>();
    coin->add<eng::Image>();
    eng::SceneObject* flightObj = world_->createObject("Flight", hud);
    // Inactive until Coin, Target and Count are set, so that the flight does not start up half
    // wired.
    flightObj->setActive(false);
    auto* rect = flightObj->add<eng::RectTransform>();
    // Anchors at opposite corners and no extra size make the flight's area cover the whole HUD.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    flight = flightObj->add<CoinFlight>();
    flight->Coin = coin;
    flight->Target = counterRect;
    flight->Count = 4;
    flightObj->setActive(true);

    popupTpl = world_->createObject("CoinPopup");
    popupTpl->setActive(false);
    auto* label = world_->createObject("Label", popupTpl)->add<eng::Text>();
    popupTpl->add<DamagePopup>()->TextMesh = label;
    target = counterRect;
  }

  eng::SceneObject* coin = nullptr;
  eng::SceneObject* popupTpl = nullptr;
  CoinFlight* flight = nullptr;
  eng::RectTransform* target = nullptr;
};

TEST_F(PlatformPayFxTest, APayingPlatformPopsItsCoinsSendsCoinsToTheCounterAndScoresTheShape) {
  FinishPlatform* p = platform("Platform", 0);
  // Switched off while the effect is added, so that it wakes with its Popup already set.
  p->object().setActive(false);
  p->object().add<PlatformPayFx>()->Popup = popupTpl;
  p->object().setActive(true);
  p->SetCoinsCount(16);
  p->destroyDelay(0.05f);
  shape("Shape", {0, 1.2f, 0})->WakeUp();
  // The platform is removed once it has paid, so its disappearance is the signal to stop, with 150
  // steps as the limit. Stopping right there catches the coins still in the air.
  for (int i = 0; i < 150 && world_->find<FinishPlatform>(); ++i) steps(1);
  ASSERT_FALSE(world_->find<FinishPlatform>()) << "the platform never paid";
  EXPECT_EQ(model->LevelMoney, 16);
  EXPECT_EQ(model->Score, 1) << "one shape brought home";

  std::vector<DamagePopup*> popups = world_->findAll<DamagePopup>();
  ASSERT_EQ(popups.size(), 1u) << "one copy of the popup, the template stays inactive";
  EXPECT_EQ(popups[0]->TextMesh->text, "+16");
  EXPECT_NEAR(popups[0]->object().position().y, 0.6f, 0.01f) << "it starts over the platform";

  EXPECT_EQ(flight->inFlight(), 4);
  // The inactive template is counted too, hence 4 + 1.
  EXPECT_EQ(count("Coin"), 5) << "the template and four coins in the air";
  // Mid-flight every coin has left its start and not yet reached the counter.
  frames(20);
  const eng::Vec2 end = target->screenCentre();
  for (eng::RectTransform* r : world_->findAll<eng::RectTransform>()) {
    if (r->object().name() != "Coin") continue;
    // More than 5 units from the counter's centre on screen counts as not there yet.
    EXPECT_GT(glm::distance(r->screenCentre(), end), 5.0f);
  }
  frames(40);
  EXPECT_EQ(flight->inFlight(), 0);
  EXPECT_EQ(count("Coin"), 1) << "landed coins are removed";
}

TEST_F(PlatformPayFxTest, WherePointsShowThroughTheMainCamera) {
  const eng::Vec2 screen{1080, 1920};
  eng::Vec2 at;
  // The camera stands at z = -10 with the origin straight ahead, so the origin shows in the
  // middle: 1080 / 2 = 540 and 1920 / 2 = 960.
  ASSERT_TRUE(CoinFlight::ScreenPoint({0, 0, 0}, screen, at));
  EXPECT_NEAR(at.x, 540, 0.5f);
  EXPECT_NEAR(at.y, 960, 0.5f);
  ASSERT_TRUE(CoinFlight::ScreenPoint({1, 1, 0}, screen, at));
  EXPECT_GT(at.x, 540) << "+x shows to the right";
  EXPECT_GT(at.y, 960) << "+y shows higher";
  // z = -20 lies 10 units behind the camera. The result tells the caller that there is no point to
  // use.
  EXPECT_FALSE(CoinFlight::ScreenPoint({0, 0, -20}, screen, at)) << "behind the camera";
}

}  // namespace
}  // namespace gameplay_test
