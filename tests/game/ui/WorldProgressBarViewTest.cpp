/*
 * Boots the world progress bar at a chosen level and checks its marks, its two world icons and
 * when it is visible. Each test builds a level list with entries and passes it to bootAt, which
 * writes the save file before booting so that the loader starts at that level. The view then makes
 * one marker per level of the current world from a template that SetUp has written to disk. The
 * marks helper reads the row back as pairs that the tests compare.
 */
#include "game/ui/WorldProgressBarView.h"

#include "ScreensFixture.h"
#include "game/flow/HyperLoader.h"

namespace {

// LevelMarkerPrefab names a template, not an object of this scene, so TestMarker.json has to exist
// in the content directory.
const char* World = R"([
  {"name": "WorldView", "components": [{"type": "WorldProgressBarView", "NumTutorialLevels": 2,
      "CurrentWorldSprite": {"ref": "here", "component": "Image"}, "NextWorldSprite": {"ref": "next", "component": "Image"},
      "LevelMarkerPrefab": {"template": "TestMarker"}, "CurrentLevelText": {"ref": "title", "component": "Text"},
      "LevelsContainer": {"ref": "row", "component": "RectTransform"}}],
   "children": [{"name": "WorldContent", "children": [
     {"name": "Here", "id": "here", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
     {"name": "Next", "id": "next", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
     {"name": "Title", "id": "title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
     {"name": "Row", "id": "row", "components": [{"type": "RectTransform"}, {"type": "RowLayout", "spacing": 100}]}]}]}
])";

const char* Marker = R"({"name": "Mark", "components": [{"type": "RectTransform"},
  {"type": "WorldMarker", "Active": {"ref": "on", "component": "Image"}, "Finished": {"ref": "done", "component": "Image"}}],
  "children": [{"name": "On", "id": "on", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
               {"name": "Done", "id": "done", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

/// n level entries of one world, numbered in list order from first.
std::string entries(int world, int n, int first) {
  // The order numbers run on from first, so lists for several worlds can be joined: entries(0, 3,
  // 0) gives 0 to 2 and entries(1, 5, 3) gives 3 to 7.
  std::string out;
  for (int i = 0; i < n; ++i)
    out += (out.empty() ? "" : ", ") + std::string(R"({"scene": "Level", "ix": 1, "world": )") + std::to_string(world) +
           R"(, "order": )" + std::to_string(first + i) + "}";
  return out;
}

class WorldProgressBarViewTest : public test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    std::filesystem::create_directories(dataDir() / "content" / "templates");
    // A fatal failure in SetUp keeps the test body from running, so no test boots without the
    // template.
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "content" / "templates" / "TestMarker.json", Marker));
  }
  /// Boots with a saved Level, so that the loader brings up that entry of the list.
  void bootAt(int level, const std::string& levels) {
    // The save must be in place before boot.
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "TestGameModel.save", "{\"Level\":" + std::to_string(level) + "}"));
    ASSERT_NO_FATAL_FAILURE(boot(World, "[" + levels + "]"));
    view = find<WorldProgressBarView>();
  }
  /// (active, finished) of each mark in the row, skipping those on their way out.
  std::vector<std::pair<bool, bool>> marks() {
    std::vector<std::pair<bool, bool>> out;
    eng::SceneObject* row = object("Row");
    for (size_t i = 0; i < row->childCount(); ++i) {
      eng::SceneObject* m = row->child(i);
      // After a rebuild the old marks remain children of the row until the frame ends, so counting
      // them would double the result.
      if (m->isBeingDestroyed()) continue;
      auto* marker = m->get<WorldMarker>();
      out.emplace_back(marker->Active->enabled(), marker->Finished->enabled());
    }
    return out;
  }
  const std::shared_ptr<eng::Sprite>& icon(const char* name) { return object(name)->get<eng::Image>()->sprite; }
  std::shared_ptr<eng::Sprite> worldIcon(int i) { return find<HyperLoader>()->WorldIcons[static_cast<size_t>(i)]; }

  WorldProgressBarView* view = nullptr;
};

TEST_F(WorldProgressBarViewTest, MarksTheLevelsOfTheCurrentWorldDoneCurrentAndToCome) {
  // Tutorial world 0 with three levels, then world 1 with five; level 5 is the third of world 1.
  bootAt(5, entries(0, 3, 0) + ", " + entries(1, 5, 3));
  ASSERT_TRUE(view->IsVisible());
  EXPECT_EQ(object("Title")->get<eng::Text>()->text, "LEVEL 6");
  using M = std::pair<bool, bool>;
  // World 1 holds levels 3 to 7, so level 5 has two finished marks before it and two plain ones
  // after it. The title counts from one and says 6.
  EXPECT_EQ(marks(), (std::vector<M>{{false, true}, {false, true}, {true, false}, {false, false}, {false, false}}));
  EXPECT_EQ(icon("Here"), worldIcon(1));
  EXPECT_EQ(icon("Next"), worldIcon(2));

  // Every show rebuilds the row; the old marks go at the end of the frame, and the row lays out
  // the new ones centred before it is drawn.
  view->Show();
  // Before the frame ends the row holds old and new marks together, yet only the new five count.
  // Afterwards childCount itself must be 5.
  EXPECT_EQ(marks().size(), 5u);
  frames(1);
  eng::SceneObject* row = object("Row");
  ASSERT_EQ(row->childCount(), 5u);
  // Five marks spaced 100 apart span 400, so centred they run from -200 to 200.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(row->child(i)->get<eng::RectTransform>()->anchoredPosition.x, -200.0f + 100.0f * static_cast<float>(i));
}

TEST_F(WorldProgressBarViewTest, TheIconAfterTheLastWorldIsTheFirst) {
  bootAt(3, entries(0, 3, 0) + ", " + entries(2, 2, 3));
  ASSERT_TRUE(view->IsVisible());
  EXPECT_EQ(icon("Here"), worldIcon(2));
  // There are three icons, so world 2 has the last one and the next index wraps round to 0.
  EXPECT_EQ(icon("Next"), worldIcon(0));
}

TEST_F(WorldProgressBarViewTest, StaysHiddenThroughTheTutorialLevels) {
  bootAt(0, entries(0, 5, 0));
  // NumTutorialLevels is 2, and level 2 is still hidden; the bar first appears at level 3.
  // StartMenu is called each time so that the view sees the changed level.
  for (int level : {0, 1, 2, 3}) {
    model->Level = level;
    controller->StartMenu();
    EXPECT_EQ(view->IsVisible(), level > 2) << level;
  }
  controller->BeginGame();
  EXPECT_FALSE(view->IsVisible()) << "only the start menu shows it";
}

TEST_F(WorldProgressBarViewTest, AWorldWithoutAnIconIsReportedAndTheIconsStay) {
  bootAt(4, entries(0, 4, 0) + ", " + entries(7, 1, 4));
  EXPECT_TRUE(log.contains("the loaded level is in world 7, but the loader has 3 world icons")) << testing::PrintToString(log.texts());
  EXPECT_EQ(icon("Here"), nullptr);
  // Only the icons depend on the world having a picture; the row is still built, with one mark for
  // the single level of world 7.
  EXPECT_EQ(marks().size(), 1u);
}

}  // namespace
