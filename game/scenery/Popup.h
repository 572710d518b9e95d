#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

/// Floating text: before its first frame it jumps up by ExtraY in one hop, then stays
/// FloatDuration seconds and is destroyed.
class Popup : public eng::Component {
 public:
  ENG_REFLECTED();

  /// World units above the start.
  float ExtraY = 2;
  /// Seconds of game time the jump takes.
  float Duration = 0.5f;
  /// Seconds of game time it stays after landing.
  float FloatDuration = 2;
  /// Height of the hop, world units.
  float JumpPower = 3;
  /// The label in the world that shows the text.
  eng::Ref<eng::Text> TextMesh;

  void SetText(const std::string& text);
  void SetColor(const eng::Color& color);

  void onBeforeFirstFrame() override;

 protected:
  /// One hop to the world position over Duration, then the destroy FloatDuration later.
  void JumpTo(const eng::Vec3& target);
  /// The label, or null with the fault reported once.
  eng::Text* label();

 private:
  bool reportedNoLabel_ = false;
};
