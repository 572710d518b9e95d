#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HyperView.h"
#include "game/ui/WorldMarker.h"

class HyperLoader;

/// The start menu's picture of the current world: a mark per level of the world (done, current,
/// to come), this world's icon and the next one's, and the level title.
class WorldProgressBarView : public HyperView {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Image> CurrentWorldSprite;
  eng::Ref<eng::Image> NextWorldSprite;
  /// Template of one level mark.
  eng::Ref<WorldMarker> LevelMarkerPrefab;
  eng::Ref<eng::Text> CurrentLevelText;
  /// Parent of the marks; their row layout is authored on it.
  eng::Ref<eng::RectTransform> LevelsContainer;
  /// Hidden while the game model's Level is at or below this.
  int32_t NumTutorialLevels = 0;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;
  /// Rebuilds the marks and the icons for the loaded level.
  void OnShow() override;

 private:
  void GameModelStateChangedEvent();
  void showIcons(int32_t world);

  eng::Ref<HyperLoader> levelLoader;
};
