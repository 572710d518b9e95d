/*
 * Checks how an item is reset, when it counts as unlocked, and what its save file holds. The save
 * path follows from the asset name, so a second model with the same name reads what the first one
 * wrote. A load starts from the reset values and lays the file's members over them; whatever the
 * file lacks therefore ends at its reset value, not at what was in memory.
 */
#include "game/shop/ItemModel.h"

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/SaveMeEx.h"
#include "support/EngineFixture.h"

namespace {

class ItemModelTest : public test::EngineFixture {
 protected:
  std::shared_ptr<ItemModel> item(const std::string& name, bool isDefault) {
    auto m = std::make_shared<ItemModel>();
    m->setAssetName(name);
    m->IsDefault = isDefault;
    return m;
  }
  // A missing file gives a text that no save produces, so it cannot pass for an empty object.
  std::string file(const ItemModel& m) { return eng::Files::readText(SaveMeEx::GetSavePath(m)).value_or("<none>"); }
};

TEST_F(ItemModelTest, ResetOwnsExactlyTheDefaultItemsAndClearsProgress) {
  for (bool isDefault : {true, false}) {
    auto m = item("Item", isDefault);
    // Ownership starts as the opposite of what Reset must leave, so a Reset that did nothing would
    // fail here.
    m->IsPurchased = !isDefault;
    m->UnlockProgress = 70;
    m->UnlockSuggested = m->ViewSelected = true;
    m->Reset();
    EXPECT_EQ(m->IsPurchased, isDefault);
    EXPECT_EQ(m->UnlockProgress, 0);
    EXPECT_FALSE(m->UnlockSuggested);
    EXPECT_FALSE(m->ViewSelected);
    EXPECT_EQ(m->IsUnlocked(), isDefault) << "a default item is unlocked at progress 0";
  }
}

TEST_F(ItemModelTest, UnlockedAt100WhetherOwnedOrNot) {
  auto m = item("Item", false);
  // For an item that is not a default one, progress alone decides: 99 and owned is still locked,
  // 100 and not owned is unlocked.
  for (auto [progress, purchased, unlocked] : {std::tuple{99, true, false}, {100, false, true}, {0, true, false}}) {
    m->UnlockProgress = progress;
    m->IsPurchased = purchased;
    EXPECT_EQ(m->IsUnlocked(), unlocked) << progress << (purchased ? " owned" : "");
  }
}

TEST_F(ItemModelTest, SaveFileHoldsOnlyTheSavedMembersThatAreSetAndReadsBack) {
  struct Case {
    bool isDefault, purchased, suggested;
    int32_t progress;
    std::string text;
  };
  // False flags and a progress of 0 are left out of the file, so an item with nothing set saves as
  // "{}".
  for (const Case& c : {Case{true, true, false, 0, R"({"IsPurchased":true})"}, Case{false, false, false, 0, "{}"},
                        Case{false, true, true, 40, R"({"IsPurchased":true,"UnlockProgress":40,"UnlockSuggested":true})"},
                        Case{true, false, false, 100, R"({"UnlockProgress":100})"}}) {
    SCOPED_TRACE(c.text);
    auto m = item("RoundTrip", c.isDefault);
    // These three and ViewSelected are given values to show that they do not reach the file.
    m->Id = "not-saved";
    m->ItemName = "Name";
    m->Order = 4;
    m->IsPurchased = c.purchased;
    m->UnlockSuggested = c.suggested;
    m->UnlockProgress = c.progress;
    m->ViewSelected = true;
    ASSERT_TRUE(SaveMeEx::SaveMe(*m));
    EXPECT_EQ(file(*m), c.text);

    auto back = item("RoundTrip", c.isDefault);
    // Starts from the opposite of the reset value. In the "{}" case the model is owned before the
    // load and must not be afterwards.
    back->IsPurchased = !c.isDefault;
    back->ViewSelected = true;
    SaveMeEx::LoadMe(*back);
    // A default item saved while not owned comes back owned: false is not written, and the reset
    // owns every default item.
    EXPECT_EQ(back->IsPurchased, c.purchased || c.isDefault);
    EXPECT_EQ(back->UnlockSuggested, c.suggested);
    EXPECT_EQ(back->UnlockProgress, c.progress);
    EXPECT_FALSE(back->ViewSelected);
    EXPECT_EQ(back->Id, "");
  }
}

TEST_F(ItemModelTest, FileWithSomeMembersLeavesTheOthersAtTheirResetValues) {
  auto m = item("Partial", false);
  // "Unknown" is not a member of the model; it must be passed over without spoiling the rest of
  // the load.
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*m), R"({"UnlockSuggested":true,"Unknown":3})"));
  // Neither this flag nor the progress is in the file, so the load must drop both values.
  m->IsPurchased = true;
  m->UnlockProgress = 50;
  SaveMeEx::LoadMe(*m);
  EXPECT_TRUE(m->UnlockSuggested);
  EXPECT_FALSE(m->IsPurchased);
  EXPECT_EQ(m->UnlockProgress, 0);
}

TEST_F(ItemModelTest, SavedProgressOutsideItsRangeReadsAsTheNearestEndAndIsReported) {
  struct Case {
    const char* text;
    int32_t read;
    const char* warning;  // null: nothing to report
  };
  for (Case c : {Case{R"({"UnlockProgress":-40})", 0, R"("UnlockProgress" is -40, below 0; read as 0)"},
                 Case{R"({"IsPurchased":true,"UnlockProgress":250})", 100, R"("UnlockProgress" is 250, above 100; read as 100)"},
                 Case{R"({"UnlockProgress":100})", 100, nullptr}}) {
    SCOPED_TRACE(c.text);
    auto m = item("Extreme", false);
    ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*m), c.text));
    // A new capture for each case keeps its warnings apart from those of the case before.
    eng::LogCapture log;
    SaveMeEx::LoadMe(*m);
    EXPECT_EQ(m->UnlockProgress, c.read);
    // The corrected value counts, not the stored one: 250 is read as 100 and unlocks the item, -40
    // is read as 0 and does not.
    EXPECT_EQ(m->IsUnlocked(), c.read == 100);
    std::vector<std::string> warnings = log.texts(eng::LogLevel::Warning);
    // Comparing whole lists also proves that there is exactly one warning, and that it starts with
    // the path of the file.
    if (c.warning) EXPECT_EQ(warnings, std::vector<std::string>{SaveMeEx::GetSavePath(*m).string() + ": " + c.warning});
    else EXPECT_TRUE(warnings.empty());
  }
}

}  // namespace
