// The shipped user interface (the boot scene's ui part) driven the way a player and the autoplay
// bot drive it: by taps at the centres of the named buttons.
#include "ScreensWithShopFixture.h"
#include "game/ui/LoadingView.h"
#include "game/ui/StartView.h"
#include "game/ui/VictoryView.h"

namespace {
namespace fs = std::filesystem;

class BootUiPartTest : public test::ScreensWithShopFixture {
 protected:
  void SetUp() override {
    ScreensWithShopFixture::SetUp();
    prepareWorld(*world_);
    // The real part, its marker template, its sprites and sounds, in the test's content folder.
    const fs::path shipped = MORPHFALL_CONTENT_DIR;
    const fs::path here = dataDir() / "content";
    fs::create_directories(here / "scenes" / "boot");
    fs::create_directories(here / "templates");
    fs::create_directories(here / "sprites");
    fs::copy_file(shipped / "scenes" / "boot" / "ui.json", here / "scenes" / "boot" / "ui.json");
    fs::copy_file(shipped / "templates" / "UiLevelMarker.json", here / "templates" / "UiLevelMarker.json");
    fs::copy_file(shipped / "templates" / "scenery" / "UiFlyingCoin.json", here / "templates" / "UiFlyingCoin.json");
    fs::copy(shipped / "sprites" / "ui", here / "sprites" / "ui", fs::copy_options::recursive);
    fs::copy(shipped / "sounds", here / "sounds", fs::copy_options::recursive);
    world_->assets().put("GlobalsModel", globals);
    skin = item("skin", ItemType::Skin, true, 50);
    item("default", ItemType::Skin, false, 0, 0, true);
    item("rope", ItemType::Rope, false, 0, 0, true);
    bootObjects(std::string(R"({"include": "scenes/boot/ui.json"}, )") + ShopObject);
    countInterstitials();
  }
  /// The button with that name: a real button with a rectangle, and the top-most thing a tap at
  /// its centre reaches.
  void expectTappable(const std::string& name) {
    eng::SceneObject* o = object(name);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->get<eng::Button>(), nullptr) << name;
    auto* rect = o->get<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    eng::Graphic* hit = ui_->raycast(rect->screenCentre());
    ASSERT_NE(hit, nullptr) << name;
    EXPECT_EQ(&hit->object(), o) << name << ": a tap at its centre hits " << hit->object().name();
  }

  std::shared_ptr<ItemModel> skin;
};

TEST_F(BootUiPartTest, LoadsCleanlyAndStartsInTheStartMenu) {
  std::vector<std::string> complaints;
  // These services run without analytics; everything else must load without a word.
  for (const std::string& line : log.texts(eng::LogLevel::Warning))
    if (!line.starts_with("HyperRewarded on 'Ads': no Analytics")) complaints.push_back(line);
  EXPECT_TRUE(complaints.empty()) << testing::PrintToString(complaints);
  EXPECT_TRUE(find<StartView>()->IsVisible());
  EXPECT_FALSE(find<LoadingView>()->IsVisible());
  expectTappable("StartScreenPanel");
  expectTappable("ShopButton");
}

TEST_F(BootUiPartTest, EveryEndScreenButtonIsReachedByATapAtItsCentre) {
  skin->UnlockProgress = 50;
  tap("StartScreenPanel");
  ASSERT_EQ(model->State, GameState::Game);
  controller->FinishLevel(true);
  expectTappable("ExtraCoinsButton");
  expectTappable("VictoryNoThanksButton");
  tap("ExtraCoinsButton");
  provider->answer(true);
  EXPECT_EQ(model->State, GameState::ItemUnlocked) << "the skin filled from 50 to 100";
  expectTappable("UnlockClaimButton");
  expectTappable("UnlockNoThanksButton");
  tap("UnlockClaimButton");
  provider->answer(true);
  EXPECT_TRUE(skin->IsPurchased);
  runUntil(GameState::StartMenu);

  tap("StartScreenPanel");
  controller->FinishLevel(false);
  expectTappable("ReviveButton");
  expectTappable("LoseNoThanksButton");
  tap("LoseNoThanksButton");
  EXPECT_EQ(model->State, GameState::Loading);
  runUntil(GameState::StartMenu);

  tap("StartScreenPanel");
  controller->FinishLevel(true);
  tap("VictoryNoThanksButton");
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_EQ(interstitials, 2) << "after the loss's no thanks and this one; never after a rewarded ad";
}

TEST_F(BootUiPartTest, TheShopButtonLeadsToTheShop) {
  tap("ShopButton");
  EXPECT_EQ(model->State, GameState::Shop);
}

}  // namespace
