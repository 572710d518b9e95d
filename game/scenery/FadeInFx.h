#pragma once
#include "engine/core/Component.h"
#include "engine/core/Type.h"

/// Fades the images and text labels of its object and active children in from transparent each
/// time it is enabled; a fade still running starts over.
class FadeInFx : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Seconds of game time.
  float Duration = 0.5f;
  /// Seconds of game time before the fade starts.
  float Delay = 0;

  void onEnabled() override;

 private:
  template <class G>
  void fade();
};
