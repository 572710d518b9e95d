/*
 * Registers the slider template's three references and pushes names, values and ranges into
 * whichever of them are set, so a template may leave out a label.
 */
#include "game/devtools/ConsoleSlider.h"

#include <fmt/format.h>

#include "engine/core/Type.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

const eng::TypeInfo& ConsoleSlider::staticType() {
  static const eng::TypeInfo& t = eng::describe<ConsoleSlider>("ConsoleSlider")
                                      .base<eng::Component>()
                                      .field<&ConsoleSlider::Slider>()
                                      .field<&ConsoleSlider::Name>()
                                      .field<&ConsoleSlider::Value>()
                                      .done();
  return t;
}

void ConsoleSlider::Set(const std::string& name, float value, float minValue, float maxValue) {
  if (Name) Name->text = name;
  // Two decimals, so 0.5 shows as "0.50".
  if (Value) Value->text = fmt::format("{:.2f}", value);
  if (Slider) {
    Slider->setMinValue(minValue);
    Slider->setMaxValue(maxValue);
  }
}

// UAConsole calls this after Set() when it builds a control, so the ends are in place before the
// value arrives.
void ConsoleSlider::SetValue(float value) {
  if (Slider) Slider->setValue(value);
}
