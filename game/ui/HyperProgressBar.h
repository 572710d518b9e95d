#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/HyperView.h"

/// The in-level progress bar: fills with the level's progress, moves a marker along with the fill
/// and labels its ends with this level's number and the next one's.
class HyperProgressBar : public HyperView {
 public:
  ENG_REFLECTED();

  /// The bar, a filled image.
  eng::Ref<eng::Image> ValueSprite;
  /// The marker travelling along the bar.
  eng::Ref<eng::Image> VerticalSprite;
  eng::Ref<eng::Text> CurrentLevelText;
  eng::Ref<eng::Text> NextLevelText;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

  /// Fill and marker at value (0..1) at once.
  void SetValueNow(float value);
  /// Moves the fill to value: a short tween when it grows, at once (marker left) when it falls.
  void SetValue(float value);
  /// Labels the ends with the zero-based level shown one-based, and the level after it.
  void SetLevel(int32_t level);

 private:
  void GameModelLevelChangedEvent();
  void GameModelProgressChangedEvent();
  void GameModelStateChangedEvent();

  /// The marker's local position before the first frame; it keeps this height and depth.
  eng::Vec3 verticalStartPos{0, 0, 0};
  eng::TweenHandle tween;
};
