#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::string_view typeName = "SliderDirection";
  static constexpr std::array<std::string_view, 4> names = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

/// A value between a lower and an upper end, set by code or by pressing and dragging along the
/// slider's rectangle. The fill and handle rectangles, when given, are re-anchored to show it.
class Slider : public Component, public PointerHandler, public DragHandler {
 public:
  ENG_REFLECTED();

  bool interactable = true;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Stretched from the start of the slider to the value.
  Ref<RectTransform> fillRect;
  /// Moved to the value.
  Ref<RectTransform> handleRect;
  /// Raised with the new value whenever it changes.
  Event<float> valueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  /// Where the value lies between the ends, 0..1.
  float normalizedValue() const;
  /// Clamped to the ends (and rounded with wholeNumbers); raises valueChanged when it changed.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  /// Changing an end keeps the value inside the new range (which counts as a change).
  void setMinValue(float v);
  void setMaxValue(float v);
  bool isInteractable() const;

  void onCreated() override;
  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void setFromScreen(const Vec2& point);
  void updateVisuals();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace eng
