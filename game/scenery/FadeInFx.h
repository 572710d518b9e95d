#pragma once
#include "engine/core/Component.h"

/// Fades the images and text labels of its object and active children in from transparent each
/// time it is enabled; a fade still running starts over.
class FadeInFx : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Seconds of game time.
  float Duration = 0.5f;
  /// Seconds of game time before the fade starts.
  float Delay = 0;

  void onEnabled() override;

 private:
  template <class G>
  void fade();
};
