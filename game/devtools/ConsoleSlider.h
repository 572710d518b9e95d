#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Slider;
class Text;
}

/// The slider template's component: a slider with a name label and a value label.
class ConsoleSlider : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Slider> Slider;
  eng::Ref<eng::Text> Name;
  eng::Ref<eng::Text> Value;

  /// Labels the slider and sets its ends; the slider itself does not move.
  void Set(const std::string& name, float value, float minValue, float maxValue);
  /// Moves the slider.
  void SetValue(float value);
};
