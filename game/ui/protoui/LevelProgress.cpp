/*
 * Drives a level label and a progress bar, either setting the bar at once or animating it. One
 * tween handle is kept so that a new request can stop the previous animation first.
 */
#include "game/ui/protoui/LevelProgress.h"

#include <fmt/format.h>

#include "engine/core/Type.h"
#include "engine/tween/Tweens.h"

const eng::TypeInfo& LevelProgress::staticType() {
  static const eng::TypeInfo& t = eng::describe<LevelProgress>("LevelProgress")
                                      .base<eng::Component>()
                                      .field<&LevelProgress::progressbar>()
                                      .field<&LevelProgress::levelText>()
                                      .hidden<&LevelProgress::_lastValue>()
                                      .done();
  return t;
}

void LevelProgress::SetProgress01(float value, bool instant) {
  eng::Tweens& tweens = eng::tweens();
  // The newest request owns the bar: an older animation left running would overwrite it.
  if (tween_.isSet()) tweens.kill(tween_);
  tween_ = {};
  if (instant) {
    if (ProgressbarBase* bar = progressbar.get()) bar->SetValue(eng::clamp01(value));
  } else {
    eng::Ref<ProgressbarBase> bar = progressbar;
    // The callback holds its own copy of the bar reference and resolves it at each step, so
    // assigning another progressbar midway does not redirect a running animation.
    tween_ = tweens
                 .value(_lastValue, value, 0.4f,
                        [bar](float x) {
                          if (ProgressbarBase* b = bar.get()) b->SetValue(eng::clamp01(x));
                        })
                 .target(this);
  }
  // Records the target, unclamped, not the position on screen: if a move to 0.5 is interrupted at
  // 0.2, the next one starts from 0.5.
  _lastValue = value;
}

void LevelProgress::SetLevel(int32_t value) {
  if (eng::Text* label = levelText.get()) label->text = fmt::format("Level {0}", value);
}
