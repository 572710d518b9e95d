// The shipped ad cover over a button of the game's screens, with the publisher SDK's ads played
// by hand: while an ad plays the player sees it and cannot reach the screens below.
#include "game/monetisation/AdCover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/monetisation/MonetisationTypes.h"
#include "sdk/quillex/Quillex.h"

namespace {
using quillex::Quillex;

// Each test starts with a reset SDK bridge, a click-counting button on the fixture's canvas and
// the cover scene loaded from the content directory. Ads are started on the SDK singleton and
// moved on with pump; a frame then runs before the cover or its label is checked.
class AdCoverTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    registerMonetisationTypes();
    // The SDK instance outlives a single test, so an ad left showing by an earlier one would cover
    // this one's button.
    Quillex::Instance().bridge().reset();
    canvas_->sortOrder = 10;
    auto* rt = box("NoThanks", {0, -300}, {400, 120});
    rt->object().add<eng::Image>();
    rt->object().add<eng::Button>()->clicked.subscribe(eng::ListenerKey::token(this), [this] { ++clicks; });
    const std::filesystem::path file = std::filesystem::path(MORPHFALL_CONTENT_DIR) / "scenes" / "boot" / "adcover.json";
    std::optional<std::string> text = eng::Files::readText(file);
    // A fatal failure in SetUp makes googletest skip the test body, which would otherwise look up
    // cover objects that were never loaded.
    ASSERT_TRUE(text) << file;
    ASSERT_NE(world_->loadSceneFromText(*text, "AdCover", "scenes/boot/adcover.json"), nullptr);
    frames(1);
  }
  void TearDown() override {
    Quillex::Instance().bridge().reset();
    UiFixture::TearDown();
  }
  bool covered() { return object("AdContent")->activeInHierarchy(); }
  std::string label() { return object("AdLabel")->get<eng::Text>()->text; }

  int clicks = 0;
};

TEST_F(AdCoverTest, ARewardedAdCoversTheScreenAndTakesItsTapsUntilItEnds) {
  EXPECT_FALSE(covered());
  tapAt(object("NoThanks"));
  ASSERT_EQ(clicks, 1) << "with no ad the button below is reached";

  ASSERT_TRUE(Quillex::Instance().ShowRewardedVideoAd());
  frames(1);
  EXPECT_TRUE(covered());
  EXPECT_EQ(label(), "Rewarded video, 3 s left");
  tapAt(object("NoThanks"));
  EXPECT_EQ(clicks, 1) << "a tap during the ad reached the screen below it";

  // 1.2 of the 3 seconds leave 1.8, which the label must show as 2; cutting off the fraction would
  // give 1.
  Quillex::Instance().pump(1.2);
  frames(1);
  EXPECT_EQ(label(), "Rewarded video, 2 s left");

  // 3.2 seconds in total run past the ad's 3, so the SDK stops showing it at once, and the cover
  // is checked one frame later.
  Quillex::Instance().pump(2.0);
  ASSERT_FALSE(Quillex::Instance().isShowing());
  frames(1);
  EXPECT_FALSE(covered());
  tapAt(object("NoThanks"));
  EXPECT_EQ(clicks, 2) << "the button is reached again once the ad is over";
}

TEST_F(AdCoverTest, AnInterstitialSaysOnlyHowLongItLasts) {
  ASSERT_TRUE(Quillex::Instance().ShowInsterstitial());
  frames(1);
  EXPECT_TRUE(covered());
  EXPECT_EQ(label(), "3 s left");
}

}  // namespace
