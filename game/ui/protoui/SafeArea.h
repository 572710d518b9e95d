#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

/// Keeps its panel inside the part of the screen that notches and rounded corners leave free, by
/// anchoring the panel's rectangle to the screen's safe area.
class SafeArea : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Spans the whole screen width regardless of the safe area.
  bool ignoreHorizontal = false;
  /// Spans the whole screen height regardless of the safe area.
  bool ignoreVertical = false;

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  /// Applies the safe area when it, the screen size or the orientation changed.
  void Refresh();
  void ApplySafeArea(eng::Rect r);

  eng::Ref<eng::RectTransform> _panel;
  eng::Rect _lastSafeArea{0, 0, 0, 0};
  int32_t lastScreenWidth_ = 0;
  int32_t lastScreenHeight_ = 0;
  // No screen reports Auto, so the first refresh always applies.
  eng::ScreenOrientation _lastOrientation = eng::ScreenOrientation::Auto;
};
