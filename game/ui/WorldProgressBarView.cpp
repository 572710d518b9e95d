/*
 * Draws the current world's row of level marks, its icons and the level title from what GameModel
 * and HyperLoader report. A state change of the model decides between Show and Hide, and OnShow
 * rebuilds the row from nothing instead of updating old marks. The loader reference is fetched
 * before the first frame and must be in place before OnShow can draw marks or icons. The icons
 * come last, because they need the world number of the loaded level.
 */
#include "game/ui/WorldProgressBarView.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"
#include "game/util/ListEx.h"

namespace {
// The loader hands out its own copy of the loaded entry, so "the same entry" is the one whose every
// field matches (the list reader numbers each entry's order, which keeps them apart).
bool sameEntry(const SceneWrapper& a, const SceneWrapper& b) {
  return a.scene == b.scene && a.world == b.world && a.cycle == b.cycle && a.bonus == b.bonus && a.boss == b.boss &&
         a.tutorial == b.tutorial && a.ix == b.ix && a.order == b.order;
}
}  // namespace

const eng::TypeInfo& WorldProgressBarView::staticType() {
  static const eng::TypeInfo& t = eng::describe<WorldProgressBarView>("WorldProgressBarView")
                                      .base<HyperView>()
                                      .field<&WorldProgressBarView::CurrentWorldSprite>()
                                      .field<&WorldProgressBarView::NextWorldSprite>()
                                      .field<&WorldProgressBarView::LevelMarkerPrefab>()
                                      .field<&WorldProgressBarView::CurrentLevelText>()
                                      .field<&WorldProgressBarView::LevelsContainer>()
                                      .hidden<&WorldProgressBarView::levelLoader>()
                                      .field<&WorldProgressBarView::NumTutorialLevels>()
                                      .done();
  return t;
}

void WorldProgressBarView::onBeforeFirstFrame() {
  // The loader is stored before subscribing, so a state change that arrives right afterwards
  // already finds it. If GameModel is empty at this moment, no subscription is made later.
  levelLoader = eng::world().find<HyperLoader>();
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &WorldProgressBarView::GameModelStateChangedEvent);
}

void WorldProgressBarView::onDestroyed() {
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &WorldProgressBarView::GameModelStateChangedEvent);
}

void WorldProgressBarView::GameModelStateChangedEvent() {
  // The comparison is strict: with NumTutorialLevels at 3, level 3 still hides the view and level
  // 4 is the first to show it. Any state other than StartMenu hides it too.
  if (GameModel->State == GameState::StartMenu && GameModel->Level > NumTutorialLevels) Show();
  else Hide();
}

void WorldProgressBarView::OnShow() {
  if (!GameModel) return;
  // The title is written before the loader is consulted, so it is updated even when the method
  // returns early below.
  if (eng::Text* title = CurrentLevelText.get()) title->text = "LEVEL " + GameModel->DisplayLevel();

  eng::World& w = eng::world();
  eng::RectTransform* container = LevelsContainer.get();
  if (container) {
    eng::SceneObject& row = container->object();
    // The walk by index relies on destroy leaving the child list unchanged until the loop ends; a
    // list that shrank at once would make it skip children.
    for (size_t i = 0; i < row.childCount(); ++i) w.destroy(row.child(i));
  }

  HyperLoader* loader = levelLoader.get();
  const SceneWrapper* current = loader ? loader->CurrentLevel() : nullptr;
  // By now the old marks are already marked for destruction, so this exit leaves an empty row,
  // while the icons keep their previous sprites.
  if (!current) {
    eng::Log::warningf("WorldProgressBarView on '{}': {}; the world display has no level marks", object().name(),
                       loader ? "no level is loaded" : "no HyperLoader in the loaded scenes");
    return;
  }
  const int32_t world = current->world;

  std::vector<const SceneWrapper*> worldLevels;
  for (const SceneWrapper& entry : loader->Levels)
    if (entry.world == world) worldLevels.push_back(&entry);
  // Stays -1 when no entry matches; then no mark satisfies i == index or i < index, and the whole
  // row is shown as still to come.
  int index = -1;
  for (size_t i = 0; i < worldLevels.size() && index < 0; ++i)
    if (sameEntry(*worldLevels[i], *current)) index = static_cast<int>(i);

  WorldMarker* markerTemplate = LevelMarkerPrefab.get();
  if (container && markerTemplate) {
    for (int i = 0; i < static_cast<int>(worldLevels.size()); ++i) {
      eng::SceneObject* copy = w.clone(markerTemplate->object(), &container->object());
      // With four levels and index 2, marks 0 and 1 are done, mark 2 is current and mark 3 has
      // neither image enabled.
      if (WorldMarker* marker = copy ? copy->get<WorldMarker>() : nullptr) marker->SetStatus(i == index, i < index);
    }
  } else {
    eng::Log::warningf("WorldProgressBarView on '{}': {} is not set; the world display has no level marks", object().name(),
                       container ? "LevelMarkerPrefab" : "LevelsContainer");
  }
  showIcons(world);
}

// Uses levelLoader without a test because OnShow gets here only after the loader has returned a
// current level. World numbers index WorldIcons from zero, so three icons cover worlds 0 to 2.
void WorldProgressBarView::showIcons(int32_t world) {
  const auto& icons = levelLoader->WorldIcons;
  if (world < 0 || static_cast<size_t>(world) >= icons.size()) {
    eng::Log::errorf("WorldProgressBarView on '{}': the loaded level is in world {}, but the loader has {} world icons",
                     object().name(), world, icons.size());
    return;
  }
  eng::Image* currentIcon = CurrentWorldSprite.get();
  if (!currentIcon) return;
  currentIcon->sprite = icons[static_cast<size_t>(world)];
  // The next icon is looked up from the sprite just assigned, not from the world number. Without
  // CurrentWorldSprite the method has already returned, so the next icon is not updated either.
  if (eng::Image* nextIcon = NextWorldSprite.get()) nextIcon->sprite = ListEx::GetNextInLoop(icons, currentIcon->sprite);
}
